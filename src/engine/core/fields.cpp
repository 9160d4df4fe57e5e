#include "engine/core/fields.h"

#include <algorithm>

namespace engine {

const Field* FindField(const FieldTable& table, std::string_view name) {
    const auto found = std::ranges::find(table, name, &Field::name);
    return found == table.end() ? nullptr : &*found;
}

}  // namespace engine
