/*
 * A picture editor whose field holds the raw bytes of an image. showValue keeps the bytes and
 * decodes them into a pixmap. showPicture scales the pixmap into the label. choosePicture, reached
 * by a double-click or called directly, reads a file through a replaceable chooser and writes its
 * bytes through userChangedValue.
 */
#include "controls/editors/TgwxDBImage.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMouseEvent>

namespace qz::controls {

namespace {

TgwxDBImage::PictureFileChooser& pictureChooser() {
    // The chooser is a function-local static, so it is shared by all TgwxDBImage instances; the
    // default is a file dialog.
    static TgwxDBImage::PictureFileChooser chooser = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(
            parent, QString(), QString(),
            QStringLiteral("Pictures (*.png *.jpg *.jpeg *.bmp *.gif *.ico);;All files (*)"));
    };
    return chooser;
}

} // namespace

TgwxDBImage::TgwxDBImage(QObject* owner)
    : TgwxDBEditor(owner, true)
    , m_picture(new QLabel) {
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFocusPolicy(Qt::ClickFocus);
    embedEditor(m_picture);
    resize(105, 105);
}

TgwxDBImage::PictureFileChooser TgwxDBImage::setPictureFileChooser(PictureFileChooser chooser) {
    // Setting an empty function makes choosePicture do nothing, because it checks before calling.
    return std::exchange(pictureChooser(), std::move(chooser));
}

bool TgwxDBImage::hasPicture() const {
    return !m_pixmap.isNull();
}

bool TgwxDBImage::isEnterKey(const QKeyEvent& event) const {
    Q_UNUSED(event)
    return false;
}

styles::TEdgeBorders TgwxDBImage::frameEdges(const styles::TgwxEditStyleItem& style) const {
    Q_UNUSED(style)
    return styles::AllEdges;
}

// A file that is no picture is not stored: the field keeps what it had.
void TgwxDBImage::choosePicture() {
    // Each check returns with the field unchanged: no modification allowed, no path, an unreadable
    // file, or bytes that do not decode.
    if (!canModify())
        return;
    const QString path = pictureChooser() ? pictureChooser()(this) : QString();
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    QPixmap probe;
    if (!probe.loadFromData(bytes))
        return;
    // The file's bytes are kept as read, not re-encoded from the pixmap, and only after they have
    // decoded successfully.
    m_bytes = bytes;
    m_pixmap = probe;
    showPicture();
    userChangedValue();
}

bool TgwxDBImage::eventFilter(QObject* watched, QEvent* event) {
    // The double-click is consumed, so nothing else reacts to it.
    if (watched == m_picture && event->type() == QEvent::MouseButtonDblClick) {
        choosePicture();
        return true;
    }
    return TgwxDBEditor::eventFilter(watched, event);
}

void TgwxDBImage::showValue(const QVariant& value) {
    // The bytes are kept even when they do not decode. The picture then shows empty, but
    // editorValue still hands back the same bytes.
    m_bytes = value.isNull() ? QByteArray() : value.toByteArray();
    m_pixmap = QPixmap();
    if (!m_bytes.isEmpty())
        m_pixmap.loadFromData(m_bytes);
    showPicture();
}

QVariant TgwxDBImage::editorValue() const {
    return m_bytes.isEmpty() ? QVariant() : QVariant(m_bytes);
}

void TgwxDBImage::showPicture() {
    if (m_pixmap.isNull()) {
        m_picture->clear();
        return;
    }
    // Scaling always starts from the full pixmap, never from the shown copy, so repeated resizes
    // do not lose quality. Aspect ratio is kept.
    m_picture->setPixmap(
        m_pixmap.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TgwxDBImage::resizeEvent(QResizeEvent* event) {
    TgwxDBEditor::resizeEvent(event);
    // After a resize the picture is scaled again to the label's new size.
    showPicture();
}

} // namespace qz::controls
