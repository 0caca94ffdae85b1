// Builds on the installed library: one round trip through a new embedded
// database, then the column editor of an index opened on the loaded table
// (offscreen: QT_QPA_PLATFORM=offscreen), closed by a timer.
#include "../common/round_trip.h"

#include <orvane/authoring/data_index.h>
#include <orvane/core/version.h>
#include <orvane/design/column_selector.h>
#include <orvane/design/drop_down_editor_service.h>
#include <orvane/design/editor_service_provider.h>
#include <orvane/design/type_descriptor_context.h>
#include <orvane/platform/string.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstring>
#include <iostream>

static_assert(ORVANE_VERSION >= ORVANE_VERSION_OF(0, 2, 0), "the package asked for 0.2");

namespace Design = Orvane::ComponentModel::Design;
using Orvane::Data::DataIndex;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (std::strcmp(ORVANE_VERSION_TEXT, HOST_PACKAGE_VERSION) != 0 ||
        std::strcmp(ORVANE_VERSION_TEXT, Orvane::LibraryVersion()) != 0) {
        std::cerr << "find_package host: the headers say " << ORVANE_VERSION_TEXT << ", the package "
                  << HOST_PACKAGE_VERSION << ", the library " << Orvane::LibraryVersion() << "\n";
        return 1;
    }
    try {
        const RoundTrip check;
        QWidget anchor;
        anchor.show();
        Design::DropDownEditorService service(&anchor);
        Design::EditorServiceProvider provider(&service);
        DataIndex& index = *check.indices.front();
        Design::TypeDescriptorContext context(&index);
        Design::ColumnSelector editor;
        Design::ColumnSelector::SetAvailableColumns(&check.loaded->Columns());
        bool opened = false;
        QTimer::singleShot(100, [&] {
            opened = service.DropDownWindow() != nullptr;
            service.CloseDropDown();
        });
        const std::any result = editor.EditValue(&context, &provider, std::any(index.Columns()));
        Design::ColumnSelector::SetAvailableColumns(nullptr);
        const auto columns = std::any_cast<std::shared_ptr<DataIndex::StringList>>(result);
        std::cout << "column editor: " << (opened ? "opened" : "not opened") << ", columns:";
        for (const auto& column : *columns) {
            std::cout << " " << Orvane::Platform::ToUtf8(column);
        }
        std::cout << "\n";
        if (!opened) {
            return 1;
        }
        std::cout << "find_package host: ok\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "find_package host: " << error.what() << "\n";
        return 1;
    }
}
