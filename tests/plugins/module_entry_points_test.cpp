// An exporter library's entry points: class factories, aggregation, the
// lock count that keeps it loaded, and refusing what is not ours.
#include <gtest/gtest.h>

#include "platform/com/bstr.h"
#include "tests/plugins/plugin_fixture.h"

namespace tabulyx {
namespace {

// The class id the registry lists for the text exporter, served by Flatwright.so.
const com::CLSID kFlatwrightClsid = com::GuidOf("5734A4BE-DB08-491E-8D98-E95C55E007DA");

TEST(ModuleEntryPointsTest, OneCachedFactoryPerClassAndNoneForOthers) {
  const auto& module = testing::LoadLibrary("Flatwright.so");
  com::IClassFactory* first = nullptr;
  com::IClassFactory* second = nullptr;
  ASSERT_EQ(module.get_class_object(&kFlatwrightClsid, &com::IID_IClassFactory, reinterpret_cast<void**>(&first)),
            com::S_OK);
  ASSERT_EQ(module.get_class_object(&kFlatwrightClsid, &com::IID_IClassFactory, reinterpret_cast<void**>(&second)),
            com::S_OK);
  // Both requests return the same cached factory. Each request added a reference, so both are
  // released.
  EXPECT_EQ(first, second);
  first->Release();
  second->Release();
  // Preset to non-null so the check shows the out pointer is cleared for a class this library does
  // not serve.
  void* none = reinterpret_cast<void*>(1);
  const com::CLSID other = com::GuidOf("00000000-1111-2222-3333-444444444444");
  EXPECT_EQ(module.get_class_object(&other, &com::IID_IClassFactory, &none), com::CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(none, nullptr);
}

TEST(ModuleEntryPointsTest, LiveObjectsAndServerLocksKeepTheModule) {
  const auto& module = testing::LoadLibrary("Flatwright.so");
  // With no objects and no locks, unloading is allowed. Each step below changes one count and
  // checks the answer again.
  EXPECT_EQ(module.can_unload_now(), com::S_OK);
  com::IClassFactory* factory = nullptr;
  ASSERT_EQ(module.get_class_object(&kFlatwrightClsid, &com::IID_IClassFactory, reinterpret_cast<void**>(&factory)),
            com::S_OK);
  EXPECT_EQ(module.can_unload_now(), com::S_OK);  // holding a factory does not lock
  com::IDispatch* object = nullptr;
  ASSERT_EQ(factory->CreateInstance(nullptr, com::IID_IDispatch, reinterpret_cast<void**>(&object)), com::S_OK);
  // A live object blocks unloading until its last Release.
  EXPECT_EQ(module.can_unload_now(), com::S_FALSE);
  object->Release();
  EXPECT_EQ(module.can_unload_now(), com::S_OK);
  // A server lock blocks unloading with no object alive, and LockServer(false) must balance it.
  factory->LockServer(true);
  EXPECT_EQ(module.can_unload_now(), com::S_FALSE);
  factory->LockServer(false);
  EXPECT_EQ(module.can_unload_now(), com::S_OK);
  factory->Release();
}

// A stand-in outer object: aggregation must be refused before it is used.
class Outer : public com::IUnknown {
 public:
  // Reference counts are constant and nothing is deleted, so this object can live on the test's
  // stack.
  com::HRESULT QueryInterface(const com::IID&, void**) override { return com::E_NOINTERFACE; }
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
};

TEST(ModuleEntryPointsTest, AggregationIsRefused) {
  const auto& module = testing::LoadLibrary("Flatwright.so");
  com::IClassFactory* factory = nullptr;
  ASSERT_EQ(module.get_class_object(&kFlatwrightClsid, &com::IID_IClassFactory, reinterpret_cast<void**>(&factory)),
            com::S_OK);
  Outer outer;
  void* object = reinterpret_cast<void*>(1);
  // Passing an outer unknown makes CreateInstance refuse, clear the out pointer and leave no
  // object behind, as the unload check after it shows.
  EXPECT_EQ(factory->CreateInstance(&outer, com::IID_IUnknown, &object), com::CLASS_E_NOAGGREGATION);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(module.can_unload_now(), com::S_OK);
  factory->Release();
}

TEST(ModuleLoaderTest, RefusesWhatIsNotAnExporterLibraryNamingThePath) {
  struct Case {
    std::u16string path;
    const char* says;
  } cases[] = {
      {u"/nonexistent/Flatwright.so", "does not exist"},
      {com::Widen(std::string(TABULYX_SOURCE_DIR) + "/README.md"), "cannot be loaded"},
      {com::Widen(std::string(TABULYX_BIN_DIR) + "/libtabulyx_core.so"), "has no entry point DllGetClassObject"},
  };
  // The three paths fail in different ways: a missing file, a file that is not a library, and a
  // library without the class-object entry point. Each must leave module null and set error info
  // that names both the path and the reason.
  for (const auto& c : cases) {
    const activation::Module* module = nullptr;
    EXPECT_TRUE(com::Failed(activation::LoadModule(c.path, &module))) << com::Narrow(c.path);
    EXPECT_EQ(module, nullptr);
    // Error info is read straight after the failing load, before any other call.
    auto info = com::GetErrorInfo();
    ASSERT_TRUE(info);
    std::string text = com::Narrow(info->description);
    EXPECT_NE(text.find(com::Narrow(c.path)), std::string::npos) << text;
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace tabulyx
