#include "sandbox/database.h"

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "engine/core/date_time.h"

namespace morvelle::sandbox {
namespace {

void Iso(sqlite3_context* context, int, sqlite3_value** arguments) {
    const std::string text = DateTime{sqlite3_value_int64(arguments[0])}.ToIso();
    sqlite3_result_text(context, text.c_str(), -1, SQLITE_TRANSIENT);
}

Json Column(sqlite3_stmt* row, int column) {
    if (sqlite3_column_type(row, column) == SQLITE_INTEGER) return sqlite3_column_int64(row, column);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? Json(text) : Json();
}

}  // namespace

Database::Database(const std::string& path, const char* schema) : connection_(nullptr, sqlite3_close) {
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(path.c_str(), &opened);
    connection_.reset(opened);
    Check(result);
    Check(sqlite3_create_function(opened, "iso", 1, SQLITE_UTF8, nullptr, Iso, nullptr, nullptr));
    Check(sqlite3_exec(opened, schema, nullptr, nullptr, nullptr));
}

int Database::Run(const char* sql, Values values) {
    EachRow(sql, values, [](sqlite3_stmt*) {});
    return sqlite3_changes(connection_.get());
}

int Database::Insert(const char* sql, Values values) {
    Run(sql, values);
    return static_cast<int>(sqlite3_last_insert_rowid(connection_.get()));
}

std::vector<int> Database::Numbers(const char* sql, Values values) {
    std::vector<int> numbers;
    EachRow(sql, values, [&](sqlite3_stmt* row) { numbers.push_back(sqlite3_column_int(row, 0)); });
    return numbers;
}

int Database::Number(const char* sql, Values values) {
    const std::vector<int> numbers = Numbers(sql, values);
    return numbers.empty() ? 0 : numbers.front();
}

void Database::Transact(const std::function<void()>& work) {
    Run("BEGIN");
    try {
        work();
        Run("COMMIT");
    } catch (...) {
        sqlite3_exec(connection_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void Database::EachRow(const char* sql, Values values, const std::function<void(sqlite3_stmt*)>& visit) {
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(connection_.get(), sql, -1, &statement, nullptr));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, sqlite3_finalize);
    for (int index = 1; const auto& value : values) {
        if (const auto* text = std::get_if<std::string_view>(&value)) {
            Check(sqlite3_bind_text(statement, index++, text->empty() ? "" : text->data(),
                                    static_cast<int>(text->size()), SQLITE_STATIC));
        } else {
            Check(sqlite3_bind_int64(statement, index++, std::get<std::int64_t>(value)));
        }
    }
    int result = SQLITE_OK;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) visit(statement);
    Check(result);
}

std::string Database::RowsAsJson(const char* sql, Values values) {
    Json rows = Json::array();
    EachRow(sql, values, [&](sqlite3_stmt* row) {
        Json& record = rows.emplace_back();
        for (int i = 0; i < sqlite3_column_count(row); ++i)
            record[sqlite3_column_name(row, i)] = Column(row, i);
    });
    return DumpJson(rows);
}

void Database::Check(int result) const {
    if (result == SQLITE_OK || result == SQLITE_DONE) return;
    throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(connection_.get()));
}

}  // namespace morvelle::sandbox
