// Loading the small test module through the loader: by its own name, by its stored ".dll" name in
// any case, and looking up a present, a hidden and a missing export.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "TempDir.h"
#include "platform/sys/ModuleLoader.h"

namespace {

using TDoubler = int32_t (*)(int32_t);

// The module copied into a folder of mixed case, so stored names can differ in every component.
class ModuleLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.Path().empty());
        std::filesystem::create_directories(dir.File("Devices"));
        std::filesystem::copy_file(TEST_MODULE_FILE, dir.File("Devices/Corvel.so"));
    }
    TTempDir dir;
};

TEST_F(ModuleLoaderTest, StoredNamesResolveToTheSharedObject) {
    const std::string expected = dir.File("Devices/Corvel.so");
    struct {
        std::string stored;
        std::string resolved;
    } cases[] = {
        {dir.File("Devices/Corvel.so"), expected},
        {dir.File("Devices/Corvel.dll"), expected},
        {dir.File("Devices/CORVEL.DLL"), expected},
        {dir.File("devices/corvel.Dll"), expected},
        {dir.Path() + "\\Devices\\Corvel.dll", expected},
        {dir.File("Devices/Merrin.dll"), ""},
        {dir.File("Devices"), ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ResolveModulePath(c.stored), c.resolved) << c.stored;
}

TEST_F(ModuleLoaderTest, LoadsByDllNameInAnyCaseAndFindsOnlyItsOwnExports) {
    for (const std::string stored : {"Devices/Corvel.so", "Devices/Corvel.dll", "DEVICES/corvel.DLL"}) {
        TModuleHandle module;
        ASSERT_TRUE(module.Load(dir.File(stored))) << stored << ": " << module.LastError();
        EXPECT_TRUE(module.Loaded());
        EXPECT_EQ(module.LoadedPath(), dir.File("Devices/Corvel.so"));

        auto doubler = reinterpret_cast<TDoubler>(module.GetProc("TESTDOUBLEPLUSONE"));
        ASSERT_NE(doubler, nullptr);
        EXPECT_EQ(doubler(20), 41);

        EXPECT_EQ(module.GetProc("CONNECTRADIO"), nullptr);  // never defined
        EXPECT_EQ(module.GetProc("HIDDENHELPER"), nullptr);  // defined but not exported
        EXPECT_EQ(module.GetProc("abs"), nullptr);           // only the C library defines it
        EXPECT_EQ(module.GetProc("testdoubleplusone"), nullptr);  // export names keep their case
        EXPECT_EQ(module.GetProc(""), nullptr);
        EXPECT_EQ(module.GetProc(nullptr), nullptr);

        module.Free();
        EXPECT_FALSE(module.Loaded());
        EXPECT_EQ(module.GetProc("TESTDOUBLEPLUSONE"), nullptr);
    }
}

TEST_F(ModuleLoaderTest, FailedLoadsSayWhy) {
    dir.Write("Devices/Broken.so", "not a shared object");
    struct {
        std::string stored;
        std::string errorPart;
    } cases[] = {
        {dir.File("Devices/Pavik.dll"), "not found"},
        {dir.File("Devices/Broken.dll"), "Broken.so"},
        {"", "not found"},
    };
    for (const auto& c : cases) {
        TModuleHandle module;
        EXPECT_FALSE(module.Load(c.stored)) << c.stored;
        EXPECT_FALSE(module.Loaded());
        EXPECT_NE(module.LastError().find(c.errorPart), std::string::npos) << module.LastError();
    }
}

TEST_F(ModuleLoaderTest, AHandleMovesAndFreesOnce) {
    TModuleHandle first;
    ASSERT_TRUE(first.Load(dir.File("Devices/Corvel.dll")));
    TModuleHandle second(std::move(first));
    EXPECT_FALSE(first.Loaded());
    ASSERT_TRUE(second.Loaded());
    EXPECT_NE(second.GetProc("TESTDOUBLEPLUSONE"), nullptr);

    // Loading again frees the module held before; a failed load leaves nothing held.
    EXPECT_FALSE(second.Load(dir.File("Devices/Missing.dll")));
    EXPECT_FALSE(second.Loaded());
}

}  // namespace
