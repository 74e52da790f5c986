// Records of the request core: the field-less requests and the built-in error-code tables.
#pragma once

#include <string>
#include <vector>

#include "engine/json/record.h"

namespace Velkar {

// Requests without content. A POST sends them as "{}"; a GET sends no body at all.
struct EmptyRequest {
    VELKAR_RECORD(EmptyRequest)
};
struct EmptyModelRequest {
    VELKAR_RECORD(EmptyModelRequest)
};
struct ClassEmptyRequest {
    VELKAR_RECORD(ClassEmptyRequest)
};

// One row of the built-in error-code file: the message key of a server code and its arguments.
struct ErrorCodeFile {
    std::string errorCode;
    std::string msgError;
    std::vector<std::string> paramaters;
    VELKAR_RECORD(ErrorCodeFile, errorCode, msgError, paramaters)
};

// The built-in error-code file, rows in file order.
struct RootErrorCodeFile {
    std::vector<ErrorCodeFile> ErrorCodeFile;
    VELKAR_RECORD(RootErrorCodeFile, ErrorCodeFile)
};

// Something that recognises server error codes.
class IReadError {
public:
    virtual ~IReadError() = default;
    virtual bool Equal(int errorCode) const = 0;
};

// Matches one code.
struct ValueError : IReadError {
    ValueError() = default;
    explicit ValueError(int value) : value(value) {}
    int value = 0;
    bool Equal(int errorCode) const override { return errorCode == value; }
    VELKAR_RECORD_POLY(ValueError, value)
};

// Matches a range of codes, each end open or closed.
struct InRangeError : IReadError {
    InRangeError() = default;
    InRangeError(int min, int max, bool inCludeEqualMin, bool inCludeEqualMax)
        : min(min), max(max), inCludeEqualMin(inCludeEqualMin), inCludeEqualMax(inCludeEqualMax) {}
    int min = 0;
    int max = 0;
    bool inCludeEqualMin = false;
    bool inCludeEqualMax = false;
    bool Equal(int errorCode) const override {
        const bool aboveMin = inCludeEqualMin ? errorCode >= min : errorCode > min;
        const bool belowMax = inCludeEqualMax ? errorCode <= max : errorCode < max;
        return aboveMin && belowMax;
    }
    VELKAR_RECORD_POLY(InRangeError, min, max, inCludeEqualMin, inCludeEqualMax)
};

// Sorts server error codes into those that end the session, those that never do and the system
// errors that are all shown under the common code 100.
struct LogoutErrorDefine {
    static constexpr const char* NAME = "LogoutErrorDefine";
    static constexpr const char* PATH = "";

    bool defaultNeedLogout = true;
    std::vector<ValueError> valuesPriority;
    std::vector<InRangeError> rangesPriority;
    std::vector<ValueError> values;
    std::vector<InRangeError> ranges;
    std::vector<ValueError> valueErrorSystem;
    std::vector<InRangeError> rangeErrorSystem;
    VELKAR_RECORD(LogoutErrorDefine, defaultNeedLogout, valuesPriority, rangesPriority, values,
                  ranges, valueErrorSystem, rangeErrorSystem)
};

}  // namespace Velkar
