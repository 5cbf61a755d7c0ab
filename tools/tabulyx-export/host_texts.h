// What the tool itself says (help, errors, warnings, the window's buttons),
// in the user's language (platform/language), from its string table
// (resources/strings*.tsv).
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

namespace tabulyx::host {

// The ids of the tool's texts.
enum class Say : std::uint32_t {
  kUsage = 100,
  kExportHelp,
  kRenderHelp,
  kDefaultsHelp,
  kListHelp,
  kRegisterHelp,
  kHelpHelp,
  kVersionHelp,

  kNoCommand = 200,
  kNoSuchCommand,
  kListTakesNoArguments,
  kUnknownCommand,
  kNeedsAValue,
  kOptionOfAnotherCommand,
  kSetNeedsNameValue,
  kUnknownOption,
  kUnexpectedArgument,
  kChooseAnExporter,
  kNameTheExporter,
  kNoSuchExporter,

  kWarning = 220,
  kCannotCreate,

  kStandardInput = 300,
  kNoReport,
  kEmptyReport,
  kInterrupted,
  kDescribeListsThem,
  kNothingExportedKept,
  kNothingExported,
  kAddOverwrite,
  kWritingTable,
  kProgressOf,

  kChartsNeedAFolder = 320,

  kCannotReadRegistry = 330,
  kNoExportersRegistered,
  kClassNotRegistered,
  kRegistering,
  kUnregistering,
  kRegistered,
  kUnregistered,

  kCannotRead = 340,

  kGuiNeedsQt = 350,
  kGuiNeedsDisplay,
  kExportButton,
  kCancelButton,

  kNoExporterInstalled = 360,
  kNotAProperty,
  kCannotSet,
  kNotAMethod,
  kCannotShowMessages,
  kNoPropertyPage,
  kNoSettingsCatalogue,

  kTypeText = 370,
  kTypeBoolean,
  kTypeInteger,
  kTypeNumbered,
  kForExample,
  kOneOf,
  kListSeparator,
  kListLastSeparator,
  kSettingIgnored,
  kDidYouMean,
  kNotASetting,
  kTakesAType,
  kBooleanValues,
  kValueNotTaken,
  kUsedInstead,
  kDefaultUsedInstead,
  kTakesValues,

  kColumnSetting = 390,
  kColumnType,
  kColumnDefault,
  kColumnMeaning,
  kValuesLine,
  kEmptyValue,
  kFalseValue,
  kTrueValue,
};

// Text `id` with its inserts (%1!s!, ...), as UTF-8.
std::string Text(Say id, std::initializer_list<std::string> inserts = {});

}  // namespace tabulyx::host
