#pragma once

#include <QIcon>
#include <QImage>

namespace Studio {

// The icons of the studio's actions: the desktop theme's, else the style's
// standard ones; the sort actions show the library's own arrow glyphs.
enum class StudioIconKind {
    NewDatabase,
    OpenDatabase,
    Server,
    NewTable,
    Save,
    Revert,
    Delete,
    Undo,
    Redo,
    SortAscending,
    SortDescending,
    Import,
    Export,
    Image,
};

QIcon Icon(StudioIconKind kind);

// The studio's own icon, drawn at `size` pixels square (the window's icon,
// and the files that the install puts beside the desktop entry).
QImage StudioIconImage(int size);
QIcon StudioIcon();

}  // namespace Studio
