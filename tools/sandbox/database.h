#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <variant>

#include "engine/assets/json.h"
#include "frame/prelude.h"

struct sqlite3;
struct sqlite3_stmt;

namespace morvelle::sandbox {

/// SQLite, with every value bound. Instants are stored as Unix milliseconds, and the SQL function `iso`
/// turns one into the text that a record's `DateTime` reads. A failure throws `std::runtime_error`.
class Database {
public:
    using Values = std::initializer_list<std::variant<std::int64_t, std::string_view>>;

    /// `path` may be ":memory:".
    Database(const std::string& path, const char* schema);

    /// Gives the number of rows changed.
    int Run(const char* sql, Values values = {});
    /// Gives the id of the new row.
    int Insert(const char* sql, Values values);
    /// The first column of every row.
    std::vector<int> Numbers(const char* sql, Values values);
    /// The first column of the first row, or 0 without one.
    int Number(const char* sql, Values values);

    /// One record a row: each column fills the member of its name.
    template <class Record>
    std::vector<Record> Select(const char* sql, Values values) {
        return FromJson<std::vector<Record>>(RowsAsJson(sql, values));
    }

    /// Keeps all that `work` changes or, when it throws, nothing.
    void Transact(const std::function<void()>& work);

private:
    void EachRow(const char* sql, Values values, const std::function<void(sqlite3_stmt*)>& visit);
    std::string RowsAsJson(const char* sql, Values values);
    void Check(int result) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_;
};

}  // namespace morvelle::sandbox
