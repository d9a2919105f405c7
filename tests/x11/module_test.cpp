// The entry of the window module refuses a library table of another
// version or size, and answers the library's own table with a table of
// its own version and size.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "devices/x11module.h"
#include "torvex_paths.h"

namespace {

X11ModuleEntry module_entry()
{
    void *handle = dlopen(TORVEX_X11_MODULE_BUILD_DIR "/" TORVEX_X11_MODULE_FILE, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return nullptr;
    return reinterpret_cast<X11ModuleEntry>(dlsym(handle, TORVEX_X11_MODULE_ENTRY));
}

}  // namespace

TEST(X11Module, RefusesAnotherLibraryTable)
{
    const X11ModuleEntry entry = module_entry();
    ASSERT_NE(entry, nullptr) << dlerror();
    struct Case {
        const char *what;
        uint32_t version, size;
    };
    const X11LibraryTable &own = x11_library_table();
    for (const Case &c : {Case{"newer version", kX11ModuleVersion + 1, own.size},
                          Case{"older version", kX11ModuleVersion - 1, own.size},
                          Case{"smaller table", kX11ModuleVersion, own.size - 8},
                          Case{"larger table", kX11ModuleVersion, own.size + 8}}) {
        X11LibraryTable other = own;
        other.version = c.version;
        other.size = c.size;
        EXPECT_EQ(entry(&other), nullptr) << c.what;
    }
    EXPECT_EQ(entry(nullptr), nullptr);
    const X11ModuleTable *table = entry(&own);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->version, kX11ModuleVersion);
    EXPECT_EQ(table->size, sizeof(X11ModuleTable));
    EXPECT_NE(table->qqwini, nullptr);
    EXPECT_NE(table->wgini, nullptr);
    EXPECT_NE(table->widget_port, nullptr);
    // The library loads the same module and gets the same table.
    EXPECT_EQ(x11_module(), table);
}
