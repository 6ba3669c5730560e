// The object model every engine and catalogue class is built on: a common base,
// the environment record passed to each call, and the method trace.
#pragma once

#include <string>
#include <string_view>

namespace host {

// The environment record. Model calls take one but report nothing through it; it
// only carries exception information that shutdown releases.
struct Environment {
    int exceptionCode = 0;
    std::string exceptionText;

    void releaseException() {
        exceptionCode = 0;
        exceptionText.clear();
    }
};

// Root of the model classes. Construction and destruction are the creation and
// clean-up hooks; model objects are never copied, since callers hold them by reference.
class ModelObject {
public:
    ModelObject() = default;
    virtual ~ModelObject() = default;
    ModelObject(const ModelObject&) = delete;
    ModelObject& operator=(const ModelObject&) = delete;
};

// Process-wide trace level: 0 (the default) writes nothing.
int TraceLevel();
void SetTraceLevel(int level);

// Where trace lines go; standard error unless replaced. Passing nullptr restores it.
using TraceOutputRoutine = void (*)(std::string_view line);
void SetTraceOutputRoutine(TraceOutputRoutine routine);

// Writes "\"<stem>\": <line>:\tIn <class>:<method> \n" when the trace level is above 0.
void TraceMethod(const char* sourceStem, int sourceLine, const char* className, const char* methodText);

// Formats the trace line without writing it.
std::string FormatTraceLine(std::string_view sourceStem, int sourceLine, std::string_view className,
                            std::string_view methodText);

}  // namespace host

// Each model source file defines QV_TRACE_STEM before using this.
#define QV_TRACE(className, methodText) ::host::TraceMethod(QV_TRACE_STEM, __LINE__, className, methodText)
