#pragma once

// What the dataset tests share: the two stored company rows they start from and a data center
// reduced to a record of what a dataset sends it.

#include "data/dataset/DataSetSupport.h"
#include "data/dataset/TgwxDataSet.h"
#include "platform/db/Connection.h"

#include <QList>
#include <QStringList>

namespace qz::test {

inline const QString firstKey = QStringLiteral("{00000000-0000-0000-0000-000000000001}");
inline const QString secondKey = QStringLiteral("{00000000-0000-0000-0000-000000000002}");

// smLocalCompany holds exactly the rows firstKey (code "1") and secondKey (code "2"), both in
// the city "City".
inline void seedTwoCompanies(db::Connection& connection) {
    connection.execute(QStringLiteral("DELETE FROM smLocalCompany"));
    for (const QString& key : {firstKey, secondKey})
        connection.execute(QStringLiteral("INSERT INTO smLocalCompany (uGUID, sCompanyCode, "
                                          "sCity) VALUES (:g, :c, 'City')"),
                           {{"g", key}, {"c", key.chopped(1).right(1)}});
}

// Records the messages, questions, user messages and warnings a dataset sends, and what it asks
// of its relations, in one sequence of steps.
class RecordingTarget : public data::IDataSetMessageTarget {
public:
    void sendAbout(data::TgwxDataSet&, messages::TgwxMessage& message) override {
        numbers << message.number;
        steps << QStringLiteral("send %1").arg(message.number);
    }
    bool ask(const QString& key) override {
        questions << key;
        return answer;
    }
    void showUserMessage(const QString& key) override { userMessages << key; }
    void showWarning(const QString& text) override { warnings << text; }
    void relay(data::TgwxDataSet&, messages::TgwxMessage& message) override {
        relayed << message.number;
    }
    void setDetailSync(data::TgwxDataSet&, bool enabled) override {
        steps << (enabled ? "sync on" : "sync off");
    }
    void refilterDetails(data::TgwxDataSet&) override { steps << "refilter"; }
    bool refiltersOnScroll() const override { return followsScroll; }

    QList<quint32> numbers;
    QList<quint32> relayed;
    QStringList steps;
    QStringList questions;
    QStringList userMessages;
    QStringList warnings;
    bool answer = true;
    bool followsScroll = true;
};

} // namespace qz::test
