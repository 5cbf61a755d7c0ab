/*
 * Builds a module for the framework tests from two embedded resources: a properties XML and a
 * tab-separated string table, registered together under "framework_test". TestModuleInfo returns
 * the DeliverableInfo that points at them. The registration and the info are function-local
 * statics, so they are built once on the first call and shared by every test.
 */
#include "tests/framework/test_module_fixture.h"

#include <cstring>

#include "platform/resources/resource_table.h"

namespace tabulyx::testing {
namespace {

// Broken has type 3, like FieldDelimiter, but its value is not a number.
const char kProperties[] = R"(<properties>
  <property><name>Destination</name><type>8</type><value><![CDATA[]]></value></property>
  <property><name>Interactive</name><type>11</type><value><![CDATA[0]]></value></property>
  <property><name>LaunchApplication</name><type>11</type><value><![CDATA[0]]></value></property>
  <property><name>OverwriteOutput</name><type>11</type><value><![CDATA[0]]></value></property>
  <property><name>ShowHelp</name><type>11</type><value><![CDATA[0]]></value></property>
  <property><name>FieldDelimiter</name><type>3</type><value><![CDATA[9]]></value></property>
  <property><name>Label</name><type>8</type><value><![CDATA[default label]]></value></property>
  <property><name>Broken</name><type>3</type><value><![CDATA[twelve]]></value></property>
</properties>)";

// Each line is an id, a tab, then the text, where %1!s! and %2!s! mark insertion points.
const char kStrings[] =
    "107\tTest caption\n"
    "108\tpath %1!s! invalid\n"
    "111\tfile %1!s! exists, replace?\n"
    "112\tfile %1!s! cannot be replaced\n"
    "113\tTables.csv\n"
    "114\ttemp path too long\n"
    "115\tfolder %1!s! missing\n"
    "2001\tsetting %1!s! failed\n"
    "2002\tinvalid value %1!s!\n"
    "2003\tsetting node %1!s! with %2!s! failed\n"
    "2004\tgetting node %1!s! failed\n"
    "2005\tload failed\n"
    "2006\tno default for %1!s!\n"
    "2007\tcannot set default of %1!s!\n"
    "2010\tscript parse failed: %1!s!\n"
    "2011\tinvalid properties xml\n"
    "2012\tfile %1!s! exists\n"
    "2014\tfile %1!s! exists and cannot be overwritten\n"
    "2015\tpress Help\n"
    "2028\tVBA disabled: Tools, Macro, Security\n"
    "2032\tNeeds disabled features. OK for instructions\n"
    "2048\tNeeds disabled features\n"
    "2051\tVBA disabled: Trust Center\n";

// The sizes drop the terminating NUL that sizeof counts.
const res::EmbeddedResource kItems[] = {
    {"PROPERTIES", 7, reinterpret_cast<const unsigned char*>(kProperties), sizeof kProperties - 1},
    {"STRINGTABLE", 1, reinterpret_cast<const unsigned char*>(kStrings), sizeof kStrings - 1},
};

}  // namespace

const framework::DeliverableInfo& TestModuleInfo() {
  // The count 2 must match the number of entries in kItems.
  static const res::ModuleRegistration registration("framework_test", kItems, 2);
  static const framework::DeliverableInfo info = [] {
    framework::DeliverableInfo i;
    i.module = {"framework_test", com::GuidOf("11111111-2222-3333-4444-555555555555"),
                com::GuidOf("66666666-7777-8888-9999-AAAAAAAAAAAA"), u"Test.Export.1"};
    i.display_name = u"Test";
    // Matches the id under which kItems registers PROPERTIES.
    i.properties_resource_id = 7;
    i.invalid_properties_message_id = 2011;
    i.caption_id = 107;
    i.help_line_id = 2015;
    i.destination.extension = u".csv";
    i.destination.empty = framework::EmptyDestination::NumberedTemporaryFile;
    i.destination.temporary_name_id = 113;
    i.destination.replace_test = framework::ReplaceTest::WritePermission;
    // String table ids; 115 appears twice.
    i.destination.messages = {108, 115, 112, 111, 2012, 2014, 114, 115};
    return i;
  }();
  return info;
}

}  // namespace tabulyx::testing
