/*
 * Rewrites the design's presentation part with libxml2. It parses the part, replaces or creates
 * the slide id list from the given entries, and writes the slide size in EMUs. It then drops
 * custom shows and section extensions and serializes the document as standalone UTF-8.
 */
#include "platform/office/presentation/presentation_part.h"

#include <libxml/tree.h>

#include "platform/office/presentation/geometry.h"
#include "platform/office/presentation/namespaces.h"
#include "platform/office/presentation/xml_nodes.h"
#include "platform/xml/dom.h"

namespace tabulyx::office::presentation {
namespace {

// Casts a C string to the xmlChar pointer that libxml2 calls take.
const xmlChar* X(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

void Remove(xmlNode* node) {
  // A null node does nothing, so callers can pass a Child lookup result directly; unlinking before
  // freeing keeps the parent from pointing at freed memory.
  if (!node) return;
  xmlUnlinkNode(node);
  xmlFreeNode(node);
}

void SetNumber(xmlNode* node, const char* name, std::int64_t value) {
  xmlSetProp(node, X(name), X(std::to_string(value).c_str()));
}

// The list goes after the masters' lists, as the schema orders them.
xmlNode* InsertSlideList(xmlNode* root, xmlNs* ns) {
  xmlNode* list = xmlNewNode(ns, X("sldIdLst"));
  xmlNode* after = nullptr;
  // The last list found wins, so the slide list goes after the handout master list if there is
  // one, otherwise after the notes or slide master list.
  for (const char* name : {"sldMasterIdLst", "notesMasterIdLst", "handoutMasterIdLst"}) {
    if (xmlNode* found = Child(root, kPresentationNs, name)) after = found;
  }
  if (after) {
    xmlAddNextSibling(after, list);
  } else if (root->children) {
    // With none of those lists, the slide list becomes the root's first child.
    xmlAddPrevSibling(root->children, list);
  } else {
    xmlAddChild(root, list);
  }
  return list;
}

// PowerPoint's sections (an extension) list every slide by id, and once
// sections exist every slide must be in one: with slides deleted and
// added they would no longer hold, so they go.
void RemoveSections(xmlNode* root) {
  xmlNode* extensions = Child(root, kPresentationNs, "extLst");
  if (!extensions) return;
  for (xmlNode* extension : Children(extensions, kPresentationNs, "ext")) {
    for (xmlNode* child = extension->children; child; child = child->next) {
      if (child->type == XML_ELEMENT_NODE && xmlStrEqual(child->name, X("sectionLst"))) {
        Remove(extension);
        break;
      }
    }
  }
  // When every ext held sections, the emptied extLst is removed as well.
  if (!Child(extensions, kPresentationNs, "ext")) Remove(extensions);
}

}  // namespace

Status PresentationPartXml(const std::string& design_xml, const std::vector<SlideListEntry>& slides, SlideSize size,
                           SlideSize design_size, std::string& xml) {
  xml::Document document;
  if (!document.LoadUtf8(design_xml)) return Status::Failure(com::E_FAIL, "The presentation part does not parse");
  xmlNode* root = document.DocumentElement().raw();
  xmlNs* ns = root->ns;
  const std::string relationships_ns(kRelationshipsNs);
  // An in-scope declaration of the relationships namespace is reused; otherwise it is declared as
  // "r" on the root, so each r:id attribute has a prefix.
  xmlNs* r = xmlSearchNsByHref(root->doc, root, X(relationships_ns.c_str()));
  if (!r) r = xmlNewNs(root, X(relationships_ns.c_str()), X("r"));

  xmlNode* list = Child(root, kPresentationNs, "sldIdLst");
  if (slides.empty()) {
    // With no slides, the list element is removed rather than left empty.
    Remove(list);
  } else {
    if (list) {
      while (list->children) Remove(list->children);
    } else {
      list = InsertSlideList(root, ns);
    }
    for (const SlideListEntry& slide : slides) {
      xmlNode* entry = xmlNewChild(list, ns, X("sldId"), nullptr);
      SetNumber(entry, "id", slide.id);
      xmlNewNsProp(entry, r, X("id"), X(slide.relationship_id.c_str()));
    }
  }
  if (xmlNode* slide_size = Child(root, kPresentationNs, "sldSz")) {
    SetNumber(slide_size, "cx", EmuFromPoints(size.width));
    SetNumber(slide_size, "cy", EmuFromPoints(size.height));
    // A named size ("screen4x3") no longer holds for another size.
    if (!(size == design_size)) xmlUnsetProp(slide_size, X("type"));
  }
  Remove(Child(root, kPresentationNs, "custShowLst"));
  RemoveSections(root);

  // Makes the serialized declaration say standalone="yes".
  root->doc->standalone = 1;
  xmlChar* text = nullptr;
  int length = 0;
  xmlDocDumpMemoryEnc(root->doc, &text, &length, "UTF-8");
  // A null buffer after dumping is reported as out of memory.
  if (!text) return Status::Failure(com::E_OUTOFMEMORY, "The presentation part cannot be written");
  xml.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(length));
  xmlFree(text);
  return {};
}

}  // namespace tabulyx::office::presentation
