#include "platform/codec/GbkCodec.h"

#include <QTest>
#include <stdexcept>

using namespace qz::codec;

class TestGbkCodec : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void unencodableTextDoesNotSpoilLaterConversions();
};

void TestGbkCodec::roundTrip_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << "SELECT 1" << QByteArray("SELECT 1");
    QTest::newRow("chinese") << "模板" << QByteArray::fromHex("c4a3b0e5");
    QTest::newRow("mixed") << "a中b" << QByteArray::fromHex("61d6d062");
}

void TestGbkCodec::roundTrip() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(toGbk(text), bytes);
    QCOMPARE(toGbkLossy(text), bytes);
    QCOMPARE(fromGbk(bytes), text);
    QCOMPARE(fromGbkLossy(bytes), text);
}

// Converters are reused between calls; one failed conversion must not make later ones fail.
void TestGbkCodec::unencodableTextDoesNotSpoilLaterConversions() {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, toGbk(emoji));
    QCOMPARE(toGbk(QStringLiteral("模板")), QByteArray::fromHex("c4a3b0e5"));
    QCOMPARE(toGbkLossy(emoji), QByteArray("?"));
    QCOMPARE(toGbkLossy(QStringLiteral("模板")), QByteArray::fromHex("c4a3b0e5"));
    QCOMPARE(toGbk(QStringLiteral("模板")), QByteArray::fromHex("c4a3b0e5"));
    QCOMPARE(fromGbk(QByteArray::fromHex("c4a3b0e5")), QStringLiteral("模板"));
}

QTEST_GUILESS_MAIN(TestGbkCodec)
#include "tst_gbkcodec.moc"
