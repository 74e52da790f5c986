// Reading a record inside a converter as a read of its own.
#pragma once

#include "engine/json/json.h"

namespace Velkar::Engine {

namespace Detail {
void ReadRecordApartFromView(const JsonView& from, const RecordType& type, void* record);
}  // namespace Detail

// Reads the fields of a record as a read of its own: its first fault is thrown here and never
// joins the enclosing read, while the enclosing read's cell rules (`onBadIntegerText`) and depth
// limit still apply.
template <IsRecord T>
void ReadRecordFieldsApart(const JsonView& from, T& to) {
    Detail::ReadRecordApartFromView(from, DynamicRecordType(to),
                                    const_cast<void*>(DynamicAddress(to)));
}

}  // namespace Velkar::Engine
