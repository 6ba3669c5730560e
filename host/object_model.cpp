/*
 * Keeps the process-wide trace level and output routine, and formats each traced method call as
 * one line handed to that routine.
 */
#include "host/object_model.h"

#include <cstdio>

namespace host {
namespace {

int traceLevel = 0;

void WriteToStandardError(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
}

TraceOutputRoutine traceOutput = WriteToStandardError;

}  // namespace

int TraceLevel() { return traceLevel; }

void SetTraceLevel(int level) { traceLevel = level; }

void SetTraceOutputRoutine(TraceOutputRoutine routine) {
    traceOutput = routine ? routine : WriteToStandardError;
}

std::string FormatTraceLine(std::string_view sourceStem, int sourceLine, std::string_view className,
                            std::string_view methodText) {
    std::string line;
    // 32 spare bytes cover the 12 bytes of fixed text plus an int's longest digits, so the line
    // never reallocates.
    line.reserve(sourceStem.size() + className.size() + methodText.size() + 32);
    line += '"';
    line += sourceStem;
    line += "\": ";
    line += std::to_string(sourceLine);
    line += ":\tIn ";
    line += className;
    line += ':';
    line += methodText;
    line += " \n";
    return line;
}

void TraceMethod(const char* sourceStem, int sourceLine, const char* className, const char* methodText) {
    // Checked before formatting, so a trace level of 0 or below costs no string building.
    if (traceLevel <= 0) return;
    traceOutput(FormatTraceLine(sourceStem, sourceLine, className, methodText));
}

}  // namespace host
