// What an Office export's entry macro hands its native renderer: the export
// object to call back, the Tables XML and the Properties XML.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/com/variant.h"
#include "platform/script/native_object.h"
#include "tables_xml/render_error.h"

namespace tabulyx::deliverables {

struct RendererArguments {
  com::IDispatch* exporter = nullptr;
  const std::u16string* tables_xml = nullptr;
  const std::u16string* properties_xml = nullptr;
};

// The three arguments, checked: a missing export object or settings text
// raises the macro error (`entry` as source, "Invalid arguments"); a Tables
// XML that is not text raises `null_tables` of "<renderer class>.Render".
// (Inline: only the deliverables whose renderers read the report link the
// render errors.)
inline RendererArguments ReadRendererArguments(const std::vector<com::Variant*>& args, std::u16string_view entry,
                                               std::u16string_view renderer_class, std::u16string_view null_tables) {
  if (args.size() < 3 || !args[0] || !args[1] || !args[2] || args[0]->type() != com::VT_DISPATCH ||
      args[2]->type() != com::VT_BSTR) {
    tables_xml::RaiseMacroError(entry, u"Invalid arguments");
  }
  if (args[1]->type() != com::VT_BSTR) tables_xml::RaiseMacroError(std::u16string(renderer_class) + u".Render", null_tables);
  return RendererArguments{args[0]->dispatch().get(), &args[1]->str(), &args[2]->str()};
}

// The object an entry macro calls the renderer through: the one method
// `name`.
inline std::shared_ptr<const script::NativeObject> RendererObject(const std::u16string& name,
                                                                  script::NativeMethod method) {
  auto object = std::make_shared<script::NativeObject>();
  object->AddMethod(name, std::move(method));
  return object;
}

}  // namespace tabulyx::deliverables
