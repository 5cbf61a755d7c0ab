// What distinguishes one deliverable's export object from another's: its
// identity, resources, message numbers and destination rules. The export
// flow itself is shared.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framework/messages/dm_format.h"
#include "framework/registration/export_type_library.h"

namespace tabulyx::framework {

namespace pages {
class PropertyPage;
struct PageContext;
}  // namespace pages

// Builds a deliverable's property page over its export object.
using PageFactory = std::unique_ptr<pages::PropertyPage> (*)(const pages::PageContext& context);

// Message numbers of the destination checks (0 where a deliverable has none).
struct DestinationMessages {
  std::uint32_t page_path_invalid = 0;
  std::uint32_t folder_missing = 0;
  std::uint32_t cannot_replace_interactive = 0;
  std::uint32_t replace_question = 0;
  std::uint32_t exists_silent = 0;
  std::uint32_t cannot_replace_silent = 0;
  std::uint32_t temp_path_too_long = 0;
  std::uint32_t temp_folder_missing = 0;
  // The finished files cannot be put in place (insert: the file).
  std::uint32_t cannot_save = 0;
};

// What an empty Destination means.
enum class EmptyDestination {
  NumberedTemporaryFile,  // the temporary folder, the first free of Name.ext, Name01.ext, ...
  TemporaryFile,          // the temporary folder, one fixed name
};

// How to tell that an existing destination may be replaced.
enum class ReplaceTest { WritePermission, ExclusiveOpen };

struct DestinationRules {
  std::u16string extension;  // added when the destination has none, e.g. ".csv"
  EmptyDestination empty = EmptyDestination::NumberedTemporaryFile;
  std::uint32_t temporary_name_id = 0;  // string with the temporary file name; 0: "Tables" + extension
  ReplaceTest replace_test = ReplaceTest::WritePermission;
  DestinationMessages messages;
};

struct DeliverableInfo {
  MessageModule module;
  std::u16string display_name;  // "Text", "HTML", ...
  std::uint32_t properties_resource_id = 0;
  std::uint32_t invalid_properties_message_id = 0;
  std::uint32_t caption_id = 0;    // message box caption
  std::uint32_t help_line_id = 0;  // help line under messages when ShowHelp is on
  DestinationRules destination;
  std::uint32_t registry_script_id = 0;  // "REGISTRY" resource of the Export class
  ExportTypeLibraryText type_library;
  PageFactory make_page = nullptr;  // the property page; null: the object has none
  bool office_page = false;         // the page depends on the Office generation
};

}  // namespace tabulyx::framework
