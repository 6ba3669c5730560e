/*
 * Reads a component's record. When there is none, it complains on standard error with the
 * component's displayed path and the record's own account of the failure, and returns nothing.
 */
#include "cli/recorded_component.h"

#include "cli/output.h"

namespace cli {

std::optional<ComponentRecord> ReadRecordOrComplain(const std::string& component) {
    host::Result<ComponentRecord> record = ReadComponentRecord(component);
    if (!record) {
        Complain(DisplayPath(component) + ": no record of a generated component (" + record.describe() + ")");
        return std::nullopt;
    }
    return std::move(*record);
}

}  // namespace cli
