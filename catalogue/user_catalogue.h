// The user's own catalogue: templates anyone can add without root, read after the
// installed one. Its template files are relative to its own folder.
#pragma once

#include <string>

// "QUORVEL.DAT" in the program's data folder ($XDG_DATA_HOME/quorvel, by default
// ~/.local/share/quorvel), as a native path. It need not exist.
std::string UserCataloguePath();
// The folder it lies in, where its template folders go.
std::string UserCatalogueDirectory();
