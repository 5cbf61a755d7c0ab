// Helpers of the registrar tests: the Export class script, registries from .reg text, readable snapshots.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/com/bstr.h"
#include "platform/registrar/rgs_tokenizer.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_io.h"
#include "tests/platform/registry/registry_test_support.h"

namespace tabulyx::registrar::testing {

inline constexpr std::u16string_view kClsid = u"{8F1D2C3A-5B4E-4C6D-9A7B-0E1F2A3B4C5D}";
inline constexpr std::u16string_view kLibid = u"{1A2B3C4D-6E7F-4A8B-9C0D-1E2F3A4B5C6D}";

// The registry script of an exporter's Export class, as the deliverables carry it.
inline constexpr std::u16string_view kExportScript =
    uR"(HKCR
{
	Flatwright.Export.1 = s 'Drosk Tabulyx Text Export Class'
	{
		CLSID = s '{8F1D2C3A-5B4E-4C6D-9A7B-0E1F2A3B4C5D}'
	}
	Flatwright.Export = s 'Drosk Tabulyx Text Export Class'
	{
		CLSID = s '{8F1D2C3A-5B4E-4C6D-9A7B-0E1F2A3B4C5D}'
		CurVer = s 'Flatwright.Export.1'
	}
	NoRemove CLSID
	{
		ForceRemove {8F1D2C3A-5B4E-4C6D-9A7B-0E1F2A3B4C5D} = s 'Drosk Tabulyx Text Export Class'
		{
			ProgID = s 'Flatwright.Export.1'
			VersionIndependentProgID = s 'Flatwright.Export'
			ForceRemove Programmable
			InprocServer32 = s '%MODULE%'
			{
				val ThreadingModel = s 'Apartment'
			}
			ForceRemove Control
			ForceRemove ToolboxBitmap32 = s '%MODULE%, 102'
			MiscStatus = s '0'
			{
				'1' = s '%OLEMISC%'
			}
			TypeLib = s '{1A2B3C4D-6E7F-4A8B-9C0D-1E2F3A4B5C6D}'
			Version = s '1.0'
		}
	}
}
HKLM
{
	NoRemove SOFTWARE
	{
		NoRemove Quelvane
		{
			NoRemove 'Qv Table Exports'
			{
				ForceRemove qvTextExport = s 'Text'
				{
					val ClassId = s '{8F1D2C3A-5B4E-4C6D-9A7B-0E1F2A3B4C5D}'
				}
			}
		}
	}
}
)";

// The replacements the module supplies; the path has a quote and blanks on purpose.
inline Replacements ExportReplacements(std::u16string module = u"/opt/o'neil tools/libflatwright.so") {
  return {{u"MODULE", std::move(module)}, {u"OLEMISC", u"131473"}};
}

// A registry holding the sections of `body` (.reg text after the header, CRLF line ends).
inline registry::Registry RegistryFrom(std::u16string_view body) {
  registry::Registry tree;
  std::string error;
  EXPECT_TRUE(registry::LoadRegistry(registry::testing::RegExport(body), tree, error)) << error;
  return tree;
}

// The whole registry as .reg text in UTF-8, so a failed comparison shows what differs.
inline std::string Snapshot(const registry::Registry& tree) {
  std::string bytes, error;
  EXPECT_TRUE(registry::SaveRegistry(tree, bytes, error)) << error;
  return com::Narrow(registry::BytesToUtf16(std::string_view(bytes).substr(2)));
}

// The text of value `name` of `key` ("HKEY_CLASSES_ROOT\\A\\B"); "<no key>" or "<no value>" when absent.
inline std::string TextAt(const registry::Registry& tree, std::u16string_view key, std::u16string_view name = u"") {
  registry::KeyPath path;
  if (!registry::ParseKeyPath(key, path) || tree.KeyExistsAt(path) != 0) return "<no key>";
  registry::Value value;
  std::u16string text;
  if (tree.QueryValueAt(path, name, value) != 0) return "<no value>";
  return registry::ReadString(value, text) ? com::Narrow(text) : "<not text>";
}

// A registry whose key creation and value writes fail with ERROR_ACCESS_DENIED
// on keys named `refused`; everything else goes to `tree`.
class RefusingRegistry final : public registry::RegistryApi {
 public:
  RefusingRegistry(registry::Registry& tree, std::u16string refused) : tree_(tree), refused_(std::move(refused)) {}

  registry::LSTATUS KeyExistsAt(const registry::KeyPath& path) const override { return tree_.KeyExistsAt(path); }
  registry::LSTATUS CreateKeyAt(const registry::KeyPath& path, bool* created) override {
    return Refused(path) ? kDenied : tree_.CreateKeyAt(path, created);
  }
  registry::LSTATUS QueryValueAt(const registry::KeyPath& path, std::u16string_view name,
                                 registry::Value& value) const override {
    return tree_.QueryValueAt(path, name, value);
  }
  registry::LSTATUS SetValueAt(const registry::KeyPath& path, std::u16string_view name,
                               const registry::Value& value) override {
    return Refused(path) ? kDenied : tree_.SetValueAt(path, name, value);
  }
  registry::LSTATUS DeleteValueAt(const registry::KeyPath& path, std::u16string_view name) override {
    return tree_.DeleteValueAt(path, name);
  }
  registry::LSTATUS DeleteKeyAt(const registry::KeyPath& path, bool tree) override {
    return Refused(path) ? kDenied : tree_.DeleteKeyAt(path, tree);
  }
  registry::LSTATUS ListKeysAt(const registry::KeyPath& path, std::vector<std::u16string>& names) const override {
    return tree_.ListKeysAt(path, names);
  }
  registry::LSTATUS ListValuesAt(const registry::KeyPath& path, std::vector<std::u16string>& names) const override {
    return tree_.ListValuesAt(path, names);
  }

  static constexpr registry::LSTATUS kDenied = com::win32::ERROR_ACCESS_DENIED;

 private:
  bool Refused(const registry::KeyPath& path) const { return !path.parts.empty() && path.parts.back() == refused_; }

  registry::Registry& tree_;
  std::u16string refused_;
};

}  // namespace tabulyx::registrar::testing
