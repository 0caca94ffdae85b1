#include "studio/studio_icons.h"

#include <orvane/drawing/inline_bitmaps.h>

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

namespace Studio {

namespace {

QIcon Themed(const char* name, QStyle::StandardPixmap fallback) {
    return QIcon::fromTheme(QString::fromLatin1(name), QApplication::style()->standardIcon(fallback));
}

// A glyph of the library (black on transparent) as an icon.
QIcon Glyph(Orvane::Drawing::InlineBitmaps::Bitmaps glyph) {
    return QIcon(QPixmap::fromImage(Orvane::Drawing::InlineBitmaps::InlineBitmap(glyph)));
}

}  // namespace

QIcon Icon(StudioIconKind kind) {
    using Orvane::Drawing::InlineBitmaps;
    switch (kind) {
        case StudioIconKind::NewDatabase: return Themed("document-new", QStyle::SP_FileIcon);
        case StudioIconKind::OpenDatabase: return Themed("document-open", QStyle::SP_DialogOpenButton);
        case StudioIconKind::Server: return Themed("network-server", QStyle::SP_DriveNetIcon);
        case StudioIconKind::NewTable: return Themed("list-add", QStyle::SP_FileDialogNewFolder);
        case StudioIconKind::Save: return Themed("document-save", QStyle::SP_DialogSaveButton);
        case StudioIconKind::Revert: return Themed("document-revert", QStyle::SP_BrowserReload);
        case StudioIconKind::Delete: return Themed("edit-delete", QStyle::SP_TrashIcon);
        case StudioIconKind::Undo: return Themed("edit-undo", QStyle::SP_ArrowBack);
        case StudioIconKind::Redo: return Themed("edit-redo", QStyle::SP_ArrowForward);
        case StudioIconKind::SortAscending: return Glyph(InlineBitmaps::UpArrow);
        case StudioIconKind::SortDescending: return Glyph(InlineBitmaps::DownArrow);
        case StudioIconKind::Import: return Themed("document-import", QStyle::SP_ArrowDown);
        case StudioIconKind::Export: return Themed("document-export", QStyle::SP_ArrowUp);
        case StudioIconKind::Image: return Themed("image-x-generic", QStyle::SP_FileDialogContentsView);
    }
    return {};
}

QImage StudioIconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double u = size / 16.0;
    // A table: a blue header row over white rows, in a rounded frame.
    const QRectF sheet(1 * u, 1.5 * u, 14 * u, 11 * u);
    QPainterPath frame;
    frame.addRoundedRect(sheet, 1.5 * u, 1.5 * u);
    painter.fillPath(frame, QColor(0xff, 0xff, 0xff));
    painter.save();
    painter.setClipPath(frame);
    painter.fillRect(QRectF(sheet.left(), sheet.top(), sheet.width(), 3 * u), QColor(0x2b, 0x6c, 0xb0));
    painter.restore();
    painter.setPen(QPen(QColor(0x2b, 0x6c, 0xb0), 0.6 * u));
    for (int row = 1; row <= 2; ++row)
        painter.drawLine(QPointF(sheet.left(), sheet.top() + (3 + row * 2.7) * u),
                         QPointF(sheet.right(), sheet.top() + (3 + row * 2.7) * u));
    for (int column = 1; column <= 2; ++column)
        painter.drawLine(QPointF(sheet.left() + column * sheet.width() / 3, sheet.top() + 3 * u),
                         QPointF(sheet.left() + column * sheet.width() / 3, sheet.bottom()));
    painter.setPen(QPen(QColor(0x1d, 0x4e, 0x82), 0.8 * u));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(frame);
    // A database drum in front, bottom right.
    const QRectF drum(8.5 * u, 8 * u, 7 * u, 7.5 * u);
    const double lid = 2 * u;
    QPainterPath body;
    body.moveTo(drum.left(), drum.top() + lid / 2);
    body.lineTo(drum.left(), drum.bottom() - lid / 2);
    body.arcTo(QRectF(drum.left(), drum.bottom() - lid, drum.width(), lid), 180, 180);
    body.lineTo(drum.right(), drum.top() + lid / 2);
    body.arcTo(QRectF(drum.left(), drum.top(), drum.width(), lid), 0, -180);
    painter.setPen(QPen(QColor(0x7a, 0x3e, 0x00), 0.6 * u));
    painter.setBrush(QColor(0xf0, 0xa0, 0x30));
    painter.drawPath(body);
    painter.setBrush(QColor(0xf8, 0xc8, 0x70));
    painter.drawEllipse(QRectF(drum.left(), drum.top(), drum.width(), lid));
    painter.end();
    return image;
}

QIcon StudioIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 128})
        icon.addPixmap(QPixmap::fromImage(StudioIconImage(size)));
    return icon;
}

}  // namespace Studio
