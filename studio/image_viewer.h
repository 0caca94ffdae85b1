#pragma once

#include <QImage>
#include <QWidget>

class QComboBox;
class QLabel;
class QScrollArea;

namespace Studio {

// Shows an image file as the library imports it (BitmapImporter: Qt's
// reader, Targa files through FreeImage), at 1:1 or zoomed, with its size
// and pixel format.
class ImageViewer : public QWidget {
    Q_OBJECT

public:
    explicit ImageViewer(QWidget* parent = nullptr);

    // Loads the file; on failure the viewer keeps its image and the error
    // in words is returned (empty on success).
    QString ShowFile(const QString& path);
    const QImage& Image() const { return m_Image; }
    // 1 for 1:1, 2 for 200 %, ...
    void SetZoom(int factor);
    QString Info() const;

signals:
    void OpenRequested();

private:
    void Redraw();

    QImage m_Image;
    QString m_Path;
    int m_Zoom = 1;
    QComboBox* m_ZoomChoice;
    QLabel* m_Info;
    QLabel* m_Picture;
    QScrollArea* m_Scroll;
};

}  // namespace Studio
