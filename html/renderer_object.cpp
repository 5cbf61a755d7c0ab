// IRenderer: the renderer's settings as properties, Css and Render.
#include "html/renderer_object.h"

#include "framework/messages/message_library.h"
#include "html/report_pages.h"
#include "platform/com/bstr.h"
#include "platform/fs/output_transaction.h"
#include "platform/interrupt/stop_request.h"

namespace tabulyx::html {
namespace {

// The settings behind the plain properties, by dispatch id.
bool* BooleanField(RenderSettings& s, com::DISPID id) {
  // Ids 17 and 22 also have special getters in InvokeMember; only their puts reach these fields.
  switch (id) {
    case 2: return &s.printing_page_break;
    case 6: return &s.display_logo;
    case 7: return &s.display_annotations;
    case 8: return &s.use_element_labels;
    case 9: return &s.use_variable_labels;
    case 10: return &s.embed_css;
    case 12: return &s.use_formatted_labels;
    case 13: return &s.use_styles;
    case 15: return &s.horizontal_side_axis;
    case 16: return &s.include_element_ids;
    case 17: return &s.include_toc;
    case 18: return &s.rows_as_series;
    case 22: return &s.include_cell_values;
    case 23: return &s.include_categories;
    case 24: return &s.include_title_block;
    case 25: return &s.output_body_only;
    case 26: return &s.indent_output;
    case 27: return &s.display_series_base;
    case 29: return &s.display_last_category_base;
    case 30: return &s.display_title;
    case 31: return &s.format_percentage_axes;
    default: return nullptr;
  }
}

std::int32_t* NumberField(RenderSettings& s, com::DISPID id) {
  switch (id) {
    // A put stores `args[0].i4()` as given, with no check against the enumeration's values.
    case 3: return &s.display_option;
    case 4: return &s.layout_style;
    case 5: return &s.presentation_style;
    case 19: return &s.special_structure;
    case 28: return &s.chart_type;
    case 32: return &s.chart_cell_item;
    case 33: return &s.category_structure;
    default: return nullptr;
  }
}

std::u16string* TextField(RenderSettings& s, com::DISPID id) {
  switch (id) {
    case 1: return &s.destination;
    // The only text property whose dispatch id is outside the small range used by the others.
    case 8889: return &s.css_location;
    case 11: return &s.custom_css;
    case 14: return &s.chart_image_location;
    case 20: return &s.table_name;
    default: return nullptr;
  }
}

// A boolean put stores true only for the automation true, -1 (a 1 is false).
bool IsAutomationTrue(const com::Variant& value) {
  com::Variant number;
  // The value is tried as a number first: -1 gives true, while 1 and 0 give false. Only a value
  // that does not convert to a 4-byte integer is then tried as a boolean.
  if (com::Succeeded(com::ChangeType(number, value, com::VT_I4, com::LOCALE_EN_US, 0))) return number.i4() == -1;
  com::Variant flag;
  return com::Succeeded(com::ChangeType(flag, value, com::VT_BOOL, com::LOCALE_EN_US, 0)) &&
         flag.boolean() == com::VARIANT_TRUE;
}

}  // namespace

com::HRESULT CRendererObject::Create(framework::ComModule& module, const framework::MessageModule& messages,
                                     const com::InterfaceInfo& iface, RendererServices services, const com::IID& iid,
                                     void** object) {
  // `*object` is cleared before the new object is handed over, so the caller never sees a stale
  // pointer.
  if (!object) return com::E_POINTER;
  *object = nullptr;
  return framework::HandOver(
      static_cast<com::IDispatch*>(new CRendererObject(module, messages, iface, std::move(services))), iid, object);
}

CRendererObject::CRendererObject(framework::ComModule& module, const framework::MessageModule& messages,
                                 const com::InterfaceInfo& iface, RendererServices services)
    : lock_(module), messages_(messages), interface_(iface), renderer_(std::move(services)) {}

CRendererObject::~CRendererObject() = default;

com::HRESULT CRendererObject::QueryInterface(const com::IID& iid, void** object) {
  if (!object) return com::E_POINTER;
  // IUnknown, IDispatch and the renderer interface all return the same IDispatch pointer.
  if (iid == com::IID_IUnknown || iid == com::IID_IDispatch || iid == interface_.iid) {
    *object = static_cast<com::IDispatch*>(this);
  } else if (iid == com::IID_ISupportErrorInfo) {
    *object = static_cast<com::ISupportErrorInfo*>(this);
  } else {
    *object = nullptr;
    return com::E_NOINTERFACE;
  }
  AddRef();
  return com::S_OK;
}

std::uint32_t CRendererObject::AddRef() { return refs_.Increment(); }

std::uint32_t CRendererObject::Release() {
  std::uint32_t count = refs_.Decrement();
  // `count` is a local copy, so returning it after `delete this` reads no member.
  if (count == 0) delete this;
  return count;
}

com::HRESULT CRendererObject::GetIDsOfNames(const std::u16string& name, com::LCID, com::DISPID* id) {
  return com::TypedGetIDsOfNames(interface_, name, id);
}

com::HRESULT CRendererObject::Invoke(com::DISPID id, com::LCID, std::uint16_t flags, com::DispParams& params,
                                     com::Variant* result, com::ExcepInfo* excep) {
  // The call is passed with this object as the dispatch target. Its InvokeMember receives the
  // resolved member and arguments.
  return com::TypedInvoke(interface_, *this, id, flags, params, result, excep,
                          com::ErrorSource{true, messages_.prog_id});
}

com::HRESULT CRendererObject::InterfaceSupportsErrorInfo(const com::IID& iid) {
  // Error information is promised only for the renderer interface.
  return iid == interface_.iid ? com::S_OK : com::S_FALSE;
}

com::HRESULT CRendererObject::Report(const HtmlError& error) { return ReportRendererError(messages_, error); }

com::HRESULT CRendererObject::Render(std::vector<com::Variant>& args, com::Variant* result) {
  // `args[0]` is the input and `args[1]` the output target. A non-empty string is a file path. An
  // empty string, empty, null or the listed error code selects text output, and any other type is
  // rejected.
  const com::Variant& output = args[1];
  std::u16string page;
  PageTarget target;
  if (output.type() == com::VT_BSTR && !output.str().empty()) {
    target.path = output.str();
  } else if (output.type() == com::VT_BSTR || output.type() == com::VT_EMPTY || output.type() == com::VT_NULL ||
             (output.type() == com::VT_ERROR && output.scode() == com::MakeHresult(0x80020004))) {
    target.text = &page;  // no target: the page comes back as text
  } else {
    return com::DISP_E_TYPEMISMATCH;
  }
  // The page and its pictures are put in place together, or not at all.
  fs::OutputTransaction outputs;
  try {
    // An early return skips Publish below, so a failed render publishes no outputs.
    if (auto failure = renderer_.Render(args[0].str(), target)) return Report(*failure);
  } catch (const interrupt::StopRequestedError&) {
    return com::E_ABORT;
  }
  // A stop noticed after Render has returned still prevents publishing.
  if (interrupt::StopRequested()) return com::E_ABORT;
  std::string failed;
  // `failed` names the output that could not be published and becomes the message's argument.
  if (com::HRESULT hr = outputs.Publish(&failed); com::Failed(hr))
    return Report(HtmlError{hr, kMsgCannotCreateOutput, {com::Widen(failed)}});
  *result = target.text ? com::Variant::Str(std::move(page)) : com::Variant();
  return com::S_OK;
}

com::HRESULT CRendererObject::InvokeMember(const com::MemberInfo& member, std::vector<com::Variant>& args,
                                           com::Variant* result) {
  RenderSettings& s = renderer_.settings();
  const bool put = member.kind == com::MemberKind::PropertyPut;
  switch (member.id) {
    case 50:
      return Render(args, result);
    case 6789: {
      std::u16string css;
      if (auto failure = renderer_.GetCss(css)) return Report(*failure);
      *result = com::Variant::Str(std::move(css));
      return com::S_OK;
    }
    // For example, with IncludeTOC on and table_name "T1", the get returns false while the stored
    // flag stays true. A put falls through and stores include_toc.
    case 17:  // the effective value: no contents for a single table
      if (!put) {
        *result = com::Variant::Bool(s.include_toc && s.table_name.empty());
        return com::S_OK;
      }
      break;
    // Derived from table_name only. A get or a put both just set `*result` and change nothing.
    case 21:
      *result = com::Variant::Bool(!s.table_name.empty());
      return com::S_OK;
    case 22:
      // The get is true only when both flags are on. A put falls through and sets
      // include_cell_values alone; include_categories has its own id, 23.
      if (!put) {
        *result = com::Variant::Bool(s.include_categories && s.include_cell_values);
        return com::S_OK;
      }
      break;
    default:
      break;
  }
  // The lookups are tried in order: boolean, number, then text. An id in none of them is reported
  // as member not found.
  if (bool* flag = BooleanField(s, member.id)) {
    if (put) *flag = IsAutomationTrue(args[0]);
    else *result = com::Variant::Bool(*flag);
    return com::S_OK;
  }
  if (std::int32_t* number = NumberField(s, member.id)) {
    if (put) *number = args[0].i4();
    else *result = com::Variant::I4(*number);
    return com::S_OK;
  }
  if (std::u16string* text = TextField(s, member.id)) {
    if (put) *text = args[0].str();
    else *result = com::Variant::Str(*text);
    return com::S_OK;
  }
  return com::DISP_E_MEMBERNOTFOUND;
}

}  // namespace tabulyx::html
