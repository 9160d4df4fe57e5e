// A scene object and its transform, which in this engine are one thing.
#include "engine/core/component.h"
#include "engine/core/tween.h"
#include "frame/extensions_transform.h"
#include "scripting/lua/lua_bind.h"

namespace morvelle::lua {
namespace {

using engine::Node;
using engine::Quat;
using engine::Vec3;
using TweenPtr = std::shared_ptr<engine::Tween>;

std::string Name(const Node& node) {
    return node.name;
}
// The text is this function's own copy, so it can be moved into the node.
void SetName(Node& node, std::string name) {
    node.name = std::move(name);
}
// The node's own switch, whatever its parents are; `ActiveInHierarchy` asks about its state in the
// scene.
bool ActiveSelf(const Node& node) {
    return node.IsActive();
}
bool ActiveInHierarchy(const Node& node) {
    return node.IsActiveInScene();
}
Node* Parent(const Node& node) {
    return node.Parent();
}
// Takes a reference, so it can put a node under another but has no form for "no parent". The
// `parent` property has a getter alone, which makes this the way to change it.
void SetParent(Node& node, Node& parent) {
    node.SetParent(parent);
}
int ChildCount(const Node& node) {
    return node.ChildCount();
}
// Counts from 0, unlike Lua's lists: with three children, 0 to 2 give a node, while -1 and 3 give
// null. The check comes first because `Child` returns a reference, which has no way to say that
// there is none.
Node* GetChild(const Node& node, int index) {
    return index >= 0 && index < node.ChildCount() ? &node.Child(index) : nullptr;
}
Node* Find(const Node& node, std::string path) {
    return node.Find(path);
}
Vec3 LocalPosition(const Node& node) {
    return node.LocalPosition();
}
// Position goes through the node's setter, whereas `localScale` and `localRotation` are bound to
// their members directly.
void SetLocalPosition(Node& node, Vec3 position) {
    node.SetLocalPosition(position);
}
// Position in the world, as against `LocalPosition`, which is relative to the parent.
Vec3 Position(const Node& node) {
    return node.Position();
}
void SetPosition(Node& node, Vec3 position) {
    node.SetPosition(position);
}
Quat Rotation(const Node& node) {
    return node.Rotation();
}
// Sets the rotation in the world as a quaternion; the one relative to the parent is
// `localRotation`.
void SetRotation(Node& node, Quat rotation) {
    node.SetRotation(rotation);
}

/// The first component that is, or derives from, the class of that name.
int GetComponent(lua_State* L) {
    // The result of the cast is used without a test, so this relies on `CheckObject` letting
    // through only objects of the node's class.
    Node& node = *dynamic_cast<Node*>(&CheckObject(L, 1, Bound<Node>::Info(L)));
    // The view points into Lua's own string, which stays alive while the argument is on the stack;
    // nothing may remove it before the loop ends.
    const std::string_view wanted = luaL_checkstring(L, 2);
    // The order of the components decides before the closeness of the match: with a `LineRenderer`
    // ahead of a plain `MeshRenderer`, asking for "MeshRenderer" gives the `LineRenderer`, which
    // derives from it.
    for (const auto& component : node.Components()) {
        // Climbs from the component's own class through its bases, so a `UI_Luaview` answers to
        // "UI_Luaview", then "UIViewBase", then "Component". The names are those given to `Bind`,
        // not the C++ ones.
        for (const ClassInfo* info = ClassOf(*component); info; info = info->base) {
            if (info->name == wanted) {
                PushObject(L, component.get());
                return 1;
            }
        }
    }
    // No match gives nil and no error, so scripts can use the call to test whether a node has a
    // component.
    lua_pushnil(L);
    return 1;
}

// The engine returns a tween by value; moving it into a shared pointer lets scripts hold on to
// that same tween. The five functions below all pass through here.
TweenPtr Share(engine::Tween tween) {
    return std::make_shared<engine::Tween>(std::move(tween));
}
// Moves along one axis in the parent's space, so x here compares with `localPosition`, not with
// `position`.
TweenPtr MoveX(Node& node, float x, float seconds) {
    return Share(engine::TweenLocalX(node, x, seconds));
}
TweenPtr MoveY(Node& node, float y, float seconds) {
    return Share(engine::TweenLocalY(node, y, seconds));
}
// Moves all three axes in one tween, again in the parent's space.
TweenPtr Move(Node& node, Vec3 to, float seconds) {
    return Share(engine::TweenLocalPosition(node, to, seconds));
}
TweenPtr Scale(Node& node, Vec3 to, float seconds) {
    return Share(engine::TweenScale(node, to, seconds));
}
// Takes angles in degrees about the three axes, while the `rotation` property deals in
// quaternions.
TweenPtr Turn(Node& node, Vec3 degrees, float seconds) {
    return Share(engine::TweenTurn(node, degrees, seconds));
}

namespace Shorthands = ExtensionsTransform;
// Passes on the node that the shorthand returns, so a script can carry on from the result of the
// call.
Node& Clear(Node& node) {
    return Shorthands::Clear(node);
}

// Scripts know a node as `Transform`, derived from `Object` and not from `Component`, so it has
// none of the component properties. The properties with only a getter, such as `activeSelf` and
// `parent`, are changed through methods, here `SetActive` and `SetParent`.
[[maybe_unused]] const bool kBound = Bind<Node>("Transform", "Object")
                                         .Property<&Name, &SetName>("name")
                                         .Property<&Node::layer>("layer")
                                         .Property<&ActiveSelf>("activeSelf")
                                         .Property<&ActiveInHierarchy>("activeInHierarchy")
                                         .Property<&Parent>("parent")
                                         .Property<&ChildCount>("childCount")
                                         .Property<&LocalPosition, &SetLocalPosition>("localPosition")
                                         .Property<&Position, &SetPosition>("position")
                                         .Property<&Node::localScale>("localScale")
                                         .Property<&Node::localRotation>("localRotation")
                                         .Property<&Rotation, &SetRotation>("rotation")
                                         .Method<&Node::SetActive>("SetActive")
                                         .Method<&SetParent>("SetParent")
                                         .Method<&GetChild>("GetChild")
                                         .Method<&Find>("Find")
                                         .Method<&Node::SetAsFirstSibling>("SetAsFirstSibling")
                                         .Method<&Node::SetAsLastSibling>("SetAsLastSibling")
                                         .Method<&Node::SetSiblingIndex>("SetSiblingIndex")
                                         .Method<&Node::Destroy>("Destroy")
                                         .Raw("GetComponent", &GetComponent)
                                         .Method<&MoveX>("DOLocalMoveX")
                                         .Method<&MoveY>("DOLocalMoveY")
                                         .Method<&Move>("DOLocalMove")
                                         .Method<&Scale>("DOScale")
                                         .Method<&Turn>("DOLocalRotate")
                                         .Method<&Clear>("Clear")
                                         .Method<&Shorthands::FindChildRecursive>("FindChildRecursive")
                                         .Method<&Shorthands::SetLocalPos2D>("SetLocalPos2D")
                                         .Method<&Shorthands::SetLocalPosX>("SetLocalPosX")
                                         .Method<&Shorthands::SetLocalPosY>("SetLocalPosY")
                                         .Method<&Shorthands::SetLocalPosZ>("SetLocalPosZ")
                                         .Method<&Shorthands::TranslateX>("TranslateX")
                                         .Method<&Shorthands::TranslateY>("TranslateY")
                                         .Method<&Shorthands::TranslateZ>("TranslateZ")
                                         .Method<&Shorthands::SetAbsoluteRotX>("SetAbsoluteRotX")
                                         .Method<&Shorthands::SetAbsoluteRotY>("SetAbsoluteRotY")
                                         .Method<&Shorthands::SetAbsoluteRotZ>("SetAbsoluteRotZ")
                                         .Method<&Shorthands::SetLocalRotX>("SetLocalRotX")
                                         .Method<&Shorthands::SetLocalRotY>("SetLocalRotY")
                                         .Method<&Shorthands::SetLocalRotZ>("SetLocalRotZ")
                                         .Method<&Shorthands::SetLocalScale>("SetLocalScale")
                                         .Method<&Shorthands::SetLocalScale2D>("SetLocalScale2D")
                                         .Method<&Shorthands::SetLocalScaleX>("SetLocalScaleX")
                                         .Method<&Shorthands::SetLocalScaleY>("SetLocalScaleY");

}  // namespace
}  // namespace morvelle::lua
