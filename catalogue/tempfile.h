// The template model (QuorvelTemplate, TemplateFile, TemplateSymbol), not temporary
// files: the stem "tempfile" is the one its trace lines carry. A template with its
// strings and its two lists, one file pair (template file to read, file to generate) and
// one symbol/value pair.
//
// Setters store their own copy of the argument. Getters return the stored string
// itself, valid until the next setter call on that attribute or the object's
// destruction.
#pragma once

#include "catalogue/linklist.h"
#include "host/object_model.h"

#include <optional>
#include <string>
#include <string_view>

// A symbol name with its value, as a template definition declares it. Both are null
// until their setter runs.
class TemplateSymbol : public host::ModelObject {
public:
    TemplateSymbol();
    ~TemplateSymbol() override;

    const char* _get_symbol(host::Environment* env) const;
    void _set_symbol(host::Environment* env, std::string_view symbol);
    const char* _get_value(host::Environment* env) const;
    void _set_value(host::Environment* env, std::string_view value);

private:
    std::optional<std::string> symbol_;
    std::optional<std::string> value_;
};

// One pair of file names: the template file to read (relative to the installation
// directory) and the file to generate (relative to the component's directory), both
// possibly holding markers. Both are null until their setter runs.
class TemplateFile : public host::ModelObject {
public:
    TemplateFile();
    ~TemplateFile() override;

    const char* _get_inputFile(host::Environment* env) const;
    void _set_inputFile(host::Environment* env, std::string_view inputFile);
    const char* _get_outputFile(host::Environment* env) const;
    void _set_outputFile(host::Environment* env, std::string_view outputFile);

private:
    std::optional<std::string> inputFile_;
    std::optional<std::string> outputFile_;
};

// One template. Its strings start empty and are never null. It owns its two lists
// (and through them their nodes) but not the TemplateFile and TemplateSymbol objects
// in them: whoever created those keeps them alive.
class QuorvelTemplate : public host::ModelObject {
public:
    QuorvelTemplate();
    // Destroys the lists it holds at that moment; the objects in them live on.
    ~QuorvelTemplate() override;

    const char* _get_description(host::Environment* env) const;
    void _set_description(host::Environment* env, std::string_view description);
    const char* _get_parentName(host::Environment* env) const;
    void _set_parentName(host::Environment* env, std::string_view parentName);
    const char* _get_parentFilename(host::Environment* env) const;
    void _set_parentFilename(host::Environment* env, std::string_view parentFilename);
    const char* _get_text(host::Environment* env) const;
    void _set_text(host::Environment* env, std::string_view text);

    // The template's own list of TemplateFile references, in definition order; callers
    // walk it and append to it.
    Dravon_LinkedList* _get_files(host::Environment* env) const;
    // The template takes the given list (null allowed) and stops holding the previous
    // one without destroying it: that list becomes the caller's to destroy.
    void _set_files(host::Environment* env, Dravon_LinkedList* files);

    // The template's own list of TemplateSymbol references, in definition order.
    Dravon_LinkedList* _get_symbols(host::Environment* env) const;
    // As _set_files.
    void _set_symbols(host::Environment* env, Dravon_LinkedList* symbols);

    // Does nothing; always 0.
    int LoadTemplate(host::Environment* env);

private:
    std::string description_;
    std::string parentName_;
    std::string parentFilename_;
    std::string text_;
    Dravon_LinkedList* files_;
    Dravon_LinkedList* symbols_;
};
