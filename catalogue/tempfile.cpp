/*
 * Three model classes whose accessors each write a trace line and then read or copy one member;
 * the Environment argument is never used. TemplateSymbol and TemplateFile keep optional strings,
 * so their getters return null until the matching setter has run. QuorvelTemplate keeps plain
 * strings, which are never null, and two list pointers. Its constructor allocates both lists, and
 * its destructor deletes whichever lists it holds at that moment.
 */
#include "catalogue/tempfile.h"

#define QV_TRACE_STEM "tempfile"

namespace {

// These class names go as the first argument of each QV_TRACE call, so every trace line is tagged
// with the class whose method ran.
constexpr const char* SymbolClass = "TemplateSymbol";
constexpr const char* FileClass = "TemplateFile";
constexpr const char* TemplateClass = "QuorvelTemplate";

// The copy is made before the old value is released, so an argument that views the
// attribute's own storage (a getter's result) is still read intact.
void StoreCopy(std::string& attribute, std::string_view text) { attribute = std::string(text); }
// Assigning engages the optional even for empty text, so after any setter call the getter returns
// a pointer to "" rather than null.
void StoreCopy(std::optional<std::string>& attribute, std::string_view text) {
    attribute = std::string(text);
}

// Null marks an attribute that was never set, as distinct from one set to empty text; the pointer
// stays valid until the attribute is assigned again.
const char* Stored(const std::optional<std::string>& attribute) {
    return attribute ? attribute->c_str() : nullptr;
}

}  // namespace

TemplateSymbol::TemplateSymbol() {
    QV_TRACE(SymbolClass, "TemplateSymbol_construct");
}

TemplateSymbol::~TemplateSymbol() {
    QV_TRACE(SymbolClass, "TemplateSymbol_destruct");
}

const char* TemplateSymbol::_get_symbol(host::Environment*) const {
    QV_TRACE(SymbolClass, "TemplateSymbol_get_symbol");
    return Stored(symbol_);
}

void TemplateSymbol::_set_symbol(host::Environment*, std::string_view symbol) {
    QV_TRACE(SymbolClass, "TemplateSymbol_set_symbol");
    StoreCopy(symbol_, symbol);
}

const char* TemplateSymbol::_get_value(host::Environment*) const {
    QV_TRACE(SymbolClass, "TemplateSymbol_get_value");
    return Stored(value_);
}

void TemplateSymbol::_set_value(host::Environment*, std::string_view value) {
    QV_TRACE(SymbolClass, "TemplateSymbol_set_value");
    StoreCopy(value_, value);
}

TemplateFile::TemplateFile() {
    QV_TRACE(FileClass, "TemplateFile_construct");
}

TemplateFile::~TemplateFile() {
    QV_TRACE(FileClass, "TemplateFile_destruct");
}

const char* TemplateFile::_get_inputFile(host::Environment*) const {
    QV_TRACE(FileClass, "TemplateFile_get_inputFile");
    return Stored(inputFile_);
}

void TemplateFile::_set_inputFile(host::Environment*, std::string_view inputFile) {
    QV_TRACE(FileClass, "TemplateFile_set_inputFile");
    StoreCopy(inputFile_, inputFile);
}

const char* TemplateFile::_get_outputFile(host::Environment*) const {
    QV_TRACE(FileClass, "TemplateFile_get_outputFile");
    return Stored(outputFile_);
}

void TemplateFile::_set_outputFile(host::Environment*, std::string_view outputFile) {
    QV_TRACE(FileClass, "TemplateFile_set_outputFile");
    StoreCopy(outputFile_, outputFile);
}

QuorvelTemplate::QuorvelTemplate() {
    QV_TRACE(TemplateClass, "Template_construct");
    // Both lists exist from construction, so _get_files and _get_symbols on a fresh template
    // return a usable list until a setter replaces it.
    files_ = new Dravon_LinkedList;
    symbols_ = new Dravon_LinkedList;
}

QuorvelTemplate::~QuorvelTemplate() {
    QV_TRACE(TemplateClass, "Template_destruct");
    // One list handed in as both files and symbols must be destroyed only once.
    if (symbols_ == files_) symbols_ = nullptr;
    // Deleting null does nothing, so a template whose lists were set to null, or whose symbols
    // pointer was cleared just above, is destroyed without a second delete.
    delete files_;
    delete symbols_;
}

const char* QuorvelTemplate::_get_description(host::Environment*) const {
    QV_TRACE(TemplateClass, "Template_get_description");
    // No optional here: a string never set gives "" through c_str, never null.
    return description_.c_str();
}

void QuorvelTemplate::_set_description(host::Environment*, std::string_view description) {
    QV_TRACE(TemplateClass, "Template_set_description");
    StoreCopy(description_, description);
}

const char* QuorvelTemplate::_get_parentName(host::Environment*) const {
    QV_TRACE(TemplateClass, "Template_get_parentName");
    return parentName_.c_str();
}

void QuorvelTemplate::_set_parentName(host::Environment*, std::string_view parentName) {
    QV_TRACE(TemplateClass, "Template_set_parentName");
    StoreCopy(parentName_, parentName);
}

const char* QuorvelTemplate::_get_parentFilename(host::Environment*) const {
    QV_TRACE(TemplateClass, "Template_get_parentFilename");
    return parentFilename_.c_str();
}

void QuorvelTemplate::_set_parentFilename(host::Environment*, std::string_view parentFilename) {
    QV_TRACE(TemplateClass, "Template_set_parentFilename");
    StoreCopy(parentFilename_, parentFilename);
}

const char* QuorvelTemplate::_get_text(host::Environment*) const {
    QV_TRACE(TemplateClass, "Template_get_text");
    return text_.c_str();
}

void QuorvelTemplate::_set_text(host::Environment*, std::string_view text) {
    QV_TRACE(TemplateClass, "Template_set_text");
    StoreCopy(text_, text);
}

Dravon_LinkedList* QuorvelTemplate::_get_files(host::Environment*) const {
    QV_TRACE(TemplateClass, "Template_get_files");
    return files_;
}

void QuorvelTemplate::_set_files(host::Environment*, Dravon_LinkedList* files) {
    QV_TRACE(TemplateClass, "Template_set_files");
    // The previous pointer is simply overwritten; if the same list is later passed to _set_symbols
    // as well, the equality check in the destructor keeps it from being deleted twice.
    files_ = files;
}

Dravon_LinkedList* QuorvelTemplate::_get_symbols(host::Environment*) const {
    QV_TRACE(TemplateClass, "Template_get_symbols");
    return symbols_;
}

void QuorvelTemplate::_set_symbols(host::Environment*, Dravon_LinkedList* symbols) {
    QV_TRACE(TemplateClass, "Template_set_symbols");
    symbols_ = symbols;
}

int QuorvelTemplate::LoadTemplate(host::Environment*) {
    QV_TRACE(TemplateClass, "LoadTemplate");
    return 0;
}
