#pragma once

#include <any>
#include <string>
#include <type_traits>

#include "engine/core/log.h"
#include "frame/prelude.h"

// The argument with which a view is opened:
//
//     UIManager::Instance()->OpenView("UI/UI_Webview", Tuple::Create("隐私政策", address));
//
//     const auto* page = Tuple::ToTuple<std::string, std::string>(args);
//     if (page) Load(page->Item1, page->Item2);
namespace morvelle::Tuple {

template <class... Items>
struct Of;

template <class A>
struct Of<A> {
    A Item1;
    bool operator==(const Of&) const = default;
};

template <class A, class B>
struct Of<A, B> {
    A Item1;
    B Item2;
    bool operator==(const Of&) const = default;
};

template <class A, class B, class C>
struct Of<A, B, C> {
    A Item1;
    B Item2;
    C Item3;
    bool operator==(const Of&) const = default;
};

template <class A, class B, class C, class D>
struct Of<A, B, C, D> {
    A Item1;
    B Item2;
    C Item3;
    D Item4;
    bool operator==(const Of&) const = default;
};

/// Every kind of text travels as `std::string`, so that a view need not know how its opener spelled it.
template <class T>
using Item = std::conditional_t<std::is_convertible_v<T, std::string_view>, std::string, T>;

template <class... Items>
Of<Item<Items>...> Create(Items... items) {
    return {Item<Items>(std::move(items))...};
}

/// The tuple inside `obj`; null, with an error in the log, when it holds anything else.
template <class... Items>
const Of<Items...>* ToTuple(const std::any& obj) {
    const auto* tuple = std::any_cast<Of<Items...>>(&obj);
    if (!tuple) Log::Error("Cannot convert obj to specified tuple.");
    return tuple;
}

}  // namespace morvelle::Tuple
