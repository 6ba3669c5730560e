/*
 * Loads a resource library in four steps: it turns the module name into a file name, opens the
 * library with dlopen, finds that library's own loaded program headers through dl_iterate_phdr,
 * and passes its note segments to FindResourceNote. The note's view points into the mapped image,
 * so the script is copied into NoteWalk before LibraryHandle closes the library on return.
 * ParseResourceScript then reads that copy. Each step that fails returns at once with its own
 * ResourceError and a message built by Failed.
 */
#include "host/resource_format/resource_module_loader.h"

#include "host/files/file_system.h"
#include "host/resource_format/resource_note.h"
#include "host/resource_format/resource_script.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>

#include <cstring>
#include <span>

namespace host {
namespace {

// Every failure text starts with the module name as the caller gave it, in quotes, followed by
// what that step found.
Result<ResourceModule> Failed(ResourceError error, std::string_view moduleName, const std::string& what) {
    return {error, "Resource module \"" + std::string(moduleName) + "\": " + what};
}

// What the walk over one loaded object's note segments found.
struct NoteWalk {
    ElfW(Addr) loadAddress = 0;
    const char* objectName = nullptr;
    bool objectSeen = false;
    int notesFound = 0;
    std::string script;
    std::string problem;
};

// Callback for dl_iterate_phdr. Returning 0 moves on to the next loaded object, and returning 1
// stops the walk. An object counts only when both its load address and its name equal the link
// map's. Once that object is scanned, the walk stops whether or not a note was found.
int VisitObject(struct dl_phdr_info* info, std::size_t, void* data) {
    auto& walk = *static_cast<NoteWalk*>(data);
    if (info->dlpi_addr != walk.loadAddress || !info->dlpi_name ||
        std::strcmp(info->dlpi_name, walk.objectName) != 0)
        return 0;
    walk.objectSeen = true;
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type != PT_NOTE) continue;
        std::span<const unsigned char> segment(
            reinterpret_cast<const unsigned char*>(info->dlpi_addr + header.p_vaddr), header.p_filesz);
        // The segment's p_align is passed as the note alignment, and FindResourceNote treats any
        // value other than 8 as 4.
        Result<std::optional<std::string_view>> search = FindResourceNote(segment, header.p_align);
        if (!search) {
            walk.problem = search.detail();
            return 1;
        }
        if (*search) {
            // FindResourceNote already rejects two resource notes inside one segment. This counter
            // catches one note in each of two segments.
            if (++walk.notesFound > 1) {
                walk.problem = "a second resource note in another segment";
                return 1;
            }
            // The copy is needed because the view points into the library's mapped memory.
            walk.script.assign(**search);  // copied: the library is closed afterwards
        }
    }
    return 1;
}

// Closes the library on every path out.
struct LibraryHandle {
    void* handle;
    ~LibraryHandle() {
        if (handle) ::dlclose(handle);
    }
};

}  // namespace

// For example, "Wemblet" becomes "libwemblet.so". Only ASCII A to Z are lowered, and other bytes
// pass unchanged. Rejecting '/', "." and ".." keeps the file inside the directory. Rejecting NUL
// matters because the name is later passed as a C string to stat and dlopen.
Result<std::string> ResourceLibraryFileName(std::string_view moduleName) {
    if (moduleName.empty() || moduleName == "." || moduleName == "..") return ResourceError::InvalidModuleName;
    std::string file = "lib";
    for (char c : moduleName) {
        if (c == '/' || c == '\0') return ResourceError::InvalidModuleName;
        file += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return file + ".so";
}

Result<ResourceModule> LoadResourceModule(std::string_view moduleName) {
    return LoadResourceModuleFrom(ExecutableDirectory(), moduleName);
}

Result<ResourceModule> LoadResourceModuleFrom(std::string_view directory, std::string_view moduleName) {
    auto file = ResourceLibraryFileName(moduleName);
    if (!file) return Failed(ResourceError::InvalidModuleName, moduleName, "not a valid module name");
    // Always a path with a "/", so the loader never searches its own path list.
    const std::string path = std::string(directory) + "/" + *file;

    struct stat status {};
    // The stat check comes first, so a missing file is reported as ModuleNotFound rather than as a
    // dlopen failure.
    if (::stat(path.c_str(), &status) != 0)
        return Failed(ResourceError::ModuleNotFound, moduleName, path + " not found");

    ::dlerror();
    // dlerror was cleared just before, so any reason read below belongs to this dlopen. RTLD_NOW
    // resolves every symbol at load time, and RTLD_LOCAL keeps the library's symbols out of later
    // symbol lookups.
    LibraryHandle library{::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)};
    if (!library.handle) {
        const char* reason = ::dlerror();
        return Failed(ResourceError::ModuleNotLoadable, moduleName,
                      path + " cannot be loaded: " + (reason ? reason : "unknown reason"));
    }
    struct link_map* map = nullptr;
    // The link map supplies the load address and the object name that VisitObject matches against.
    if (::dlinfo(library.handle, RTLD_DI_LINKMAP, &map) != 0 || !map)
        return Failed(ResourceError::ModuleNotInspectable, moduleName, path + " was loaded but cannot be inspected");

    NoteWalk walk;
    walk.loadAddress = map->l_addr;
    walk.objectName = map->l_name;
    ::dl_iterate_phdr(VisitObject, &walk);
    if (!walk.objectSeen)
        return Failed(ResourceError::ModuleNotInspectable, moduleName,
                      path + " was loaded but its segments cannot be found");
    // This is checked before the note count because a walk that stopped on a problem may not have
    // counted the note yet.
    if (!walk.problem.empty())
        return Failed(ResourceError::DamagedNote, moduleName, "damaged resource note: " + walk.problem);
    if (walk.notesFound == 0)
        return Failed(ResourceError::NoResourceNote, moduleName, path + " holds no resource note");

    // walk.script owns its bytes, so the returned module does not depend on the library, which
    // closes when library goes out of scope.
    Result<ResourceModule> module = ParseResourceScript(walk.script);
    if (!module)
        return Failed(ResourceError::DamagedScript, moduleName, "damaged resource script: " + module.detail());
    return module;
}

}  // namespace host
