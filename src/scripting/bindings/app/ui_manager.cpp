// `uiManager`, the view stack.
#include "frame/ui_manager.h"

#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

/// A view's argument from Lua: nil, or a list of one to three texts, or one number.
std::any ToArgs(lua_State* L, int index) {
    // Nothing or nil leaves the `std::any` empty. An empty table is not the same: it has no texts
    // and ends in the error below.
    if (lua_isnoneornil(L, index)) return {};
    luaL_checktype(L, index, LUA_TTABLE);
    // The whole list is read as texts, so a number in it arrives as its digits and its Lua type is
    // lost.
    const auto texts = Value<std::vector<std::string>>::Get(L, index);
    // The first value is fetched again to learn its real type: `{5}` holds a number, while `{"5"}`
    // holds a text and stays one.
    lua_geti(L, index, 1);
    const bool isNumber = lua_type(L, -1) == LUA_TNUMBER;
    // Takes the fetched value off again, so the caller's arguments keep their places on the stack.
    lua_pop(L, 1);
    // Only a number that stands alone becomes an int: `{7}` gives 7, but `{7, "a"}` goes on as the
    // texts "7" and "a". A float such as 2.0 gives 2, as `std::stoi` stops at the point.
    if (isNumber && texts.size() == 1) return Tuple::Create(static_cast<int>(std::stoi(texts[0])));
    // Each length needs a call of its own, because the number of arguments to `Tuple::Create` is
    // fixed when the code is compiled.
    switch (texts.size()) {
        case 1: return Tuple::Create(texts[0]);
        case 2: return Tuple::Create(texts[0], texts[1]);
        case 3: return Tuple::Create(texts[0], texts[1], texts[2]);
        default: luaL_argerror(L, index, "a view takes one to three values");
    }
    // Not reached, since `luaL_argerror` does not return; it only gives the function an end with a
    // value.
    return {};
}

// Bound with `Raw` because the arguments and the script may be left out, and the arguments need
// `ToArgs`. The view comes back to the script as an object.
int OpenView(lua_State* L) {
    UIManager& stack = Self<UIManager>(L);
    const std::string path = luaL_checkstring(L, 2);
    // Read before the view is opened, so a bad list raises its error while the stack is still as
    // it was.
    std::any args = ToArgs(L, 3);
    const std::string script = luaL_optstring(L, 4, "");
    return Protected(L, [&] {
        // The lambda holds `args` by reference and moves it out, so it must run no more than once.
        PushObject(L, stack.OpenView(path, std::move(args), script));
        return 1;
    });
}

UIViewBase* CreateView(UIManager& stack, std::string path) {
    return stack.CreateView(path);
}
UIViewBase* GetView(UIManager& stack, std::string className) {
    return stack.GetViewOfClass(className);
}
// Taking the view by reference means the pointer handed on is not null; the same goes for the
// three functions below.
void CloseView(UIManager& stack, UIViewBase& view, bool playAnimation) {
    stack.CloseView(&view, playAnimation);
}
void AddView(UIManager& stack, UIViewBase& view) {
    stack.AddView(&view);
}
// The index goes on unchanged, with no shift from Lua's habit of counting from 1.
void InsertView(UIManager& stack, int index, UIViewBase& view) {
    stack.InsertView(index, &view);
}
void RemoveView(UIManager& stack, UIViewBase& view) {
    stack.RemoveView(&view);
}

[[maybe_unused]] const bool kBound = Bind<UIManager>("UIManager", "Component")
                                         .Raw("OpenView", &OpenView)
                                         .Method<&CreateView>("CreateView")
                                         .Method<&GetView>("GetView")
                                         .Method<&CloseView>("CloseView")
                                         .Method<&AddView>("AddView")
                                         .Method<&InsertView>("InsertView")
                                         .Method<&RemoveView>("RemoveView")
                                         .Method<&UIManager::RemoveAt>("RemoveAt")
                                         .Method<&UIManager::ClearViews>("ClearViews")
                                         .Property<&UIManager::ActiveView>("ActiveView")
                                         .Property<&UIManager::ActiveViewName>("ActiveViewName")
                                         .Property<&UIManager::PreviousView>("PreviousView")
                                         .Property<&UIManager::PreviousViewName>("PreviousViewName")
                                         .Property<&UIManager::ViewsCount>("ViewsCount")
                                         .Property<&UIManager::root>("root")
                                         .Property<&UIManager::primaryColor>("primaryColor")
                                         .Property<&UIManager::accentColor>("accentColor")
                                         .Property<&UIManager::iconDiamond>("iconDiamond")
                                         .Property<&UIManager::iconGold>("iconGold")
                                         .Property<&UIManager::bgMachineFlags>("bgMachineFlags")
                                         .Property<&UIManager::iconMachineFlags>("iconMachineFlags")
                                         .Property<&UIManager::iconTags>("iconTags")
                                         .Property<&UIManager::mailboxIcons>("mailboxIcons")
                                         .Property<&UIManager::mailDetailIcons>("mailDetailIcons")
                                         .Property<&UIManager::diamondIcons>("diamondIcons");

}  // namespace
}  // namespace morvelle::lua
