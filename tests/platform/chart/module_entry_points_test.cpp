// ChartSpace.so as the HTML export finds it: loaded by path, registered
// into a scratch registry, created by program id and class id through class
// activation; its factory, the interfaces it answers and the lock that
// keeps it loaded.
#include <gtest/gtest.h>

#include "platform/activation/activation.h"
#include "platform/chart/chart_space.h"
#include "platform/com/bstr.h"
#include "platform/registry/active_registry.h"
#include "platform/registry/machine_registry.h"
#include "tests/support/temp_dir.h"

namespace tabulyx {
namespace {

std::u16string ModulePath() { return com::Widen(std::string(TABULYX_BIN_DIR) + "/" + chart::kChartSpaceLibrary); }

const activation::Module& LoadChartModule() {
  const activation::Module* module = nullptr;
  EXPECT_EQ(activation::LoadModule(ModulePath(), &module), com::S_OK);
  if (!module) std::abort();
  return *module;
}

// A machine registry in a file of the test's own, active while it lives;
// with the built-in layer or without (then nothing is registered at first).
class ScratchRegistry {
 public:
  explicit ScratchRegistry(bool builtins)
      : registry_(com::Widen(dir_.File("registry.reg")),
                  builtins ? registry::DefaultBuiltIns() : registry::Registry()),
        scope_(registry_) {}

 private:
  testing::TempDir dir_;
  registry::MachineRegistry registry_;
  registry::ScopedActiveRegistry scope_;
};

TEST(ChartModuleTest, RegistersAndIsCreatedByProgramIdThroughActivation) {
  ScratchRegistry scratch(false);
  const auto& module = LoadChartModule();
  com::CLSID clsid;
  EXPECT_EQ(activation::ClsidFromProgId(chart::kChartSpaceProgId, &clsid), com::CO_E_CLASSSTRING);
  ASSERT_EQ(module.register_server(), com::S_OK);
  ASSERT_EQ(activation::ClsidFromProgId(chart::kChartSpaceProgId, &clsid), com::S_OK);
  EXPECT_EQ(clsid, chart::CLSID_ChartSpace);
  std::u16string prog_id;
  ASSERT_EQ(activation::ProgIdFromClsid(clsid, &prog_id), com::S_OK);
  EXPECT_EQ(prog_id, chart::kChartSpaceProgId);

  chart::IChartSpace* chart = nullptr;
  ASSERT_EQ(activation::CreateInstance(clsid, nullptr, chart::IID_IChartSpace, reinterpret_cast<void**>(&chart)),
            com::S_OK);
  EXPECT_EQ(chart->SetChartType(chart::kPie3D), com::S_OK);
  chart->Release();

  ASSERT_EQ(module.unregister_server(), com::S_OK);
  EXPECT_EQ(activation::ClsidFromProgId(chart::kChartSpaceProgId, &clsid), com::CO_E_CLASSSTRING);
  EXPECT_EQ(activation::CreateInstance(chart::CLSID_ChartSpace, nullptr, chart::IID_IChartSpace,
                                       reinterpret_cast<void**>(&chart)),
            com::REGDB_E_CLASSNOTREG);
  // Removing what is not there is no error.
  EXPECT_EQ(module.unregister_server(), com::S_OK);
}

// A stand-in outer object: aggregation is refused before it is used.
class Outer : public com::IUnknown {
 public:
  com::HRESULT QueryInterface(const com::IID&, void**) override { return com::E_NOINTERFACE; }
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
};

TEST(ChartModuleTest, UnregisteringLeavesTheBuiltInRegistrationOfTheInstalledModule) {
  ScratchRegistry scratch(true);
  const auto& module = LoadChartModule();
  ASSERT_EQ(module.register_server(), com::S_OK);
  ASSERT_EQ(module.unregister_server(), com::S_OK);
  com::CLSID clsid;
  ASSERT_EQ(activation::ClsidFromProgId(chart::kChartSpaceProgId, &clsid), com::S_OK);
  chart::IChartSpace* chart = nullptr;
  ASSERT_EQ(activation::CreateInstance(clsid, nullptr, chart::IID_IChartSpace, reinterpret_cast<void**>(&chart)),
            com::S_OK);
  chart->Release();
}

TEST(ChartModuleTest, FactoryHandsOutTheChartSpaceOnlyAndObjectsKeepTheModule) {
  const auto& module = LoadChartModule();
  void* none = reinterpret_cast<void*>(1);
  const com::CLSID other = com::GuidOf("00000000-1111-2222-3333-444444444444");
  EXPECT_EQ(module.get_class_object(&other, &com::IID_IClassFactory, &none), com::CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(none, nullptr);

  com::IClassFactory* factory = nullptr;
  ASSERT_EQ(module.get_class_object(&chart::CLSID_ChartSpace, &com::IID_IClassFactory,
                                    reinterpret_cast<void**>(&factory)),
            com::S_OK);
  EXPECT_EQ(module.can_unload_now(), com::S_OK);  // a factory alone does not keep it

  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(factory->CreateInstance(nullptr, other, &object), com::E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(module.can_unload_now(), com::S_OK);  // the refused object is gone again
  Outer outer;
  EXPECT_EQ(factory->CreateInstance(&outer, com::IID_IUnknown, &object), com::CLASS_E_NOAGGREGATION);
  EXPECT_EQ(object, nullptr);

  com::IUnknown* unknown = nullptr;
  ASSERT_EQ(factory->CreateInstance(nullptr, com::IID_IUnknown, reinterpret_cast<void**>(&unknown)), com::S_OK);
  EXPECT_EQ(module.can_unload_now(), com::S_FALSE);
  chart::IChartSpace* chart = nullptr;
  ASSERT_EQ(unknown->QueryInterface(chart::IID_IChartSpace, reinterpret_cast<void**>(&chart)), com::S_OK);
  unknown->Release();
  EXPECT_EQ(module.can_unload_now(), com::S_FALSE);
  chart->Release();
  EXPECT_EQ(module.can_unload_now(), com::S_OK);

  factory->LockServer(true);
  EXPECT_EQ(module.can_unload_now(), com::S_FALSE);
  factory->LockServer(false);
  EXPECT_EQ(module.can_unload_now(), com::S_OK);
  factory->Release();
}

}  // namespace
}  // namespace tabulyx
