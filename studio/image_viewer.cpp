#include "studio/image_viewer.h"

#include <orvane/drawing/bitmap_importer.h>

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaEnum>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <exception>

namespace Studio {

ImageViewer::ImageViewer(QWidget* parent)
    : QWidget(parent),
      m_ZoomChoice(new QComboBox(this)),
      m_Info(new QLabel(this)),
      m_Picture(new QLabel),
      m_Scroll(new QScrollArea(this)) {
    setObjectName(QStringLiteral("ImageViewer"));
    auto* open = new QPushButton(QStringLiteral("Open image..."), this);
    open->setObjectName(QStringLiteral("OpenImage"));
    connect(open, &QPushButton::clicked, this, &ImageViewer::OpenRequested);
    m_ZoomChoice->setObjectName(QStringLiteral("ZoomChoice"));
    for (int factor : {1, 2, 4, 8, 16})
        m_ZoomChoice->addItem(factor == 1 ? QStringLiteral("1:1") : QStringLiteral("%1 %").arg(factor * 100), factor);
    connect(m_ZoomChoice, &QComboBox::currentIndexChanged, this,
            [this](int i) { SetZoom(m_ZoomChoice->itemData(i).toInt()); });
    m_Info->setObjectName(QStringLiteral("ImageInfo"));
    m_Picture->setObjectName(QStringLiteral("ImagePicture"));
    m_Picture->setAlignment(Qt::AlignCenter);
    m_Scroll->setWidget(m_Picture);
    m_Scroll->setWidgetResizable(true);
    m_Scroll->setBackgroundRole(QPalette::Dark);

    auto* bar = new QHBoxLayout;
    bar->addWidget(open);
    bar->addWidget(new QLabel(QStringLiteral("Zoom"), this));
    bar->addWidget(m_ZoomChoice);
    bar->addWidget(m_Info, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_Scroll, 1);
    Redraw();
}

QString ImageViewer::ShowFile(const QString& path) {
    try {
        const std::optional<QImage> image = Orvane::Drawing::BitmapImporter::LoadImage(path.toStdU16String());
        if (!image)
            return QStringLiteral("Cannot open image %1: there is no such file").arg(path);
        m_Image = *image;
        m_Path = path;
    } catch (const std::exception& error) {
        return QStringLiteral("Cannot open image %1: %2").arg(path, QString::fromUtf8(error.what()));
    }
    Redraw();
    return {};
}

void ImageViewer::SetZoom(int factor) {
    m_Zoom = std::max(1, factor);
    const int i = m_ZoomChoice->findData(m_Zoom);
    if (i >= 0 && i != m_ZoomChoice->currentIndex())
        m_ZoomChoice->setCurrentIndex(i);
    Redraw();
}

QString ImageViewer::Info() const {
    if (m_Image.isNull())
        return QStringLiteral("No image");
    const char* format = QMetaEnum::fromType<QImage::Format>().valueToKey(m_Image.format());
    return QStringLiteral("%1: %2 × %3 pixels, %4")
        .arg(QFileInfo(m_Path).fileName())
        .arg(m_Image.width())
        .arg(m_Image.height())
        .arg(QString::fromLatin1(format != nullptr ? format : "unknown format"));
}

void ImageViewer::Redraw() {
    m_Info->setText(Info());
    if (m_Image.isNull()) {
        m_Picture->setPixmap({});
        return;
    }
    // Each pixel becomes a square of m_Zoom pixels: no smoothing, so that
    // the pixels stay visible.
    m_Picture->setPixmap(
        QPixmap::fromImage(m_Image.scaled(m_Image.size() * m_Zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

}  // namespace Studio
