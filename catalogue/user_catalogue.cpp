/*
 * Joins the user data directory and the fixed file name with a slash.
 */
#include "catalogue/user_catalogue.h"

#include "host/files/file_system.h"

std::string UserCatalogueDirectory() { return host::UserDataDirectory(); }

std::string UserCataloguePath() { return UserCatalogueDirectory() + "/QUORVEL.DAT"; }
