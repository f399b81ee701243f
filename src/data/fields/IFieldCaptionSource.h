#pragma once

#include <QString>
#include <QtPlugin>

namespace qz::data {

// A control that shows fields of a dataset (an editor's data field, a grid's columns) and can
// name the caption under which the user sees one of them: its bound label's caption when it has
// one, else its own. The required check names a missing value by that caption.
class IFieldCaptionSource {
public:
    virtual ~IFieldCaptionSource() = default;
    // Whether this control is bound to the field (names compare without regard to case).
    virtual bool showsField(const QString& fieldName) const = 0;
    virtual QString fieldCaption(const QString& fieldName) const = 0;

protected:
    IFieldCaptionSource() = default;
    IFieldCaptionSource(const IFieldCaptionSource&) = default;
    IFieldCaptionSource& operator=(const IFieldCaptionSource&) = default;
};

// The caption of the first component among `owner`'s descendants, in creation order, that shows
// the field; empty when none does.
QString captionOfBoundControl(const QObject* owner, const QString& fieldName);

} // namespace qz::data

Q_DECLARE_INTERFACE(qz::data::IFieldCaptionSource, "qzsm.IFieldCaptionSource/1.0")
