// A member-wise copy for a record read from a document whose members are known.
#pragma once

#include <string>
#include <vector>

#include "engine/json/record.h"

namespace Velkar::Engine {

namespace Detail {
void CopyPresentRecordFields(const RecordType& fromType, const void* from, const RecordType& toType,
                             void* to, const std::vector<std::string>& present);
}  // namespace Detail

// As CopyFields, but a field is copied when `present` names it (in lower case) with a value,
// and then also when that value is an empty text, list or map; a member the document left out,
// or gave as null, keeps what `to` holds.
template <IsRecord From, IsRecord To>
void CopyPresentFields(const From& from, To& to, const std::vector<std::string>& present) {
    Detail::CopyPresentRecordFields(DynamicRecordType(from), DynamicAddress(from),
                                    DynamicRecordType(to), const_cast<void*>(DynamicAddress(to)),
                                    present);
}

}  // namespace Velkar::Engine
