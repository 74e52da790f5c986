// Which tables a whole configuration document gave, for the build of its id indexes.
#pragma once

#include <string>
#include <vector>

namespace Velkar {

// Set around the build of one document's indexes. A table the document lacks and may not leave
// out fails the build; an optional one keeps its index absent and is listed in `absent`. With no
// list of given tables, every table counts as given (a document that holds only the tables it is
// about).
struct TablePresence {
    const std::vector<std::string>* given = nullptr;
    std::vector<std::string>* absent = nullptr;

    static TablePresence& Current();
};

// Puts `presence` in place for its lifetime.
class ScopedTablePresence {
public:
    explicit ScopedTablePresence(TablePresence presence) : saved(TablePresence::Current()) {
        TablePresence::Current() = presence;
    }
    ~ScopedTablePresence() { TablePresence::Current() = saved; }
    ScopedTablePresence(const ScopedTablePresence&) = delete;
    ScopedTablePresence& operator=(const ScopedTablePresence&) = delete;

private:
    TablePresence saved;
};

}  // namespace Velkar
