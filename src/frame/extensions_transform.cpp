/*
 * Changes one part of a node's position, rotation or scale and carries the others over from its
 * present value. The position and rotation setters read the whole value, replace one component
 * through the helpers and write it back. Clearing and searching work on the node's children
 * instead.
 */
#include "frame/extensions_transform.h"

namespace morvelle::ExtensionsTransform {
namespace {

// The values serve as indices into a vector, so their order must stay x, y, z.
enum Axis { X, Y, Z };

Vec3 With(Vec3 vector, Axis axis, float value) {
    vector[axis] = value;
    return vector;
}

// The other two angles come from converting the quaternion to Euler angles, which may give a
// different but equal set from the one last written.
Quat WithAngle(Quat rotation, Axis axis, float degrees) {
    return FromEuler(With(ToEuler(rotation), axis, degrees));
}

}  // namespace

// Inactive children stay, which lets a hidden template outlive the rows copied from it.
Node& Clear(Node& transform) {
    for (Node* child : transform.Children()) {
        if (child->IsActive()) child->DestroyNow();
    }
    return transform;
}

// Tests the names below `me`, not its own. A match deep under the first child wins over a direct
// child that comes later.
Node* FindChildRecursive(const Node& me, std::string_view name) {
    for (Node* child : me.Children()) {
        if (child->name == name) return child;
        if (Node* found = FindChildRecursive(*child, name)) return found;
    }
    return nullptr;
}

void SetLocalPos2D(Node& me, float x, float y) {
    me.SetLocalPosition({x, y, me.LocalPosition().z});
}

void SetLocalPosX(Node& me, float x) {
    me.SetLocalPosition(With(me.LocalPosition(), X, x));
}

void SetLocalPosY(Node& me, float y) {
    me.SetLocalPosition(With(me.LocalPosition(), Y, y));
}

void SetLocalPosZ(Node& me, float z) {
    me.SetLocalPosition(With(me.LocalPosition(), Z, z));
}

void TranslateX(Node& me, float x) {
    me.Translate(With(Vec3(0), X, x));
}

void TranslateY(Node& me, float y) {
    me.Translate(With(Vec3(0), Y, y));
}

void TranslateZ(Node& me, float z) {
    me.Translate(With(Vec3(0), Z, z));
}

// Goes through Rotation and SetRotation, whereas the SetLocalRot functions work on the
// localRotation field.
void SetAbsoluteRotX(Node& me, float x) {
    me.SetRotation(WithAngle(me.Rotation(), X, x));
}

void SetAbsoluteRotY(Node& me, float y) {
    me.SetRotation(WithAngle(me.Rotation(), Y, y));
}

void SetAbsoluteRotZ(Node& me, float z) {
    me.SetRotation(WithAngle(me.Rotation(), Z, z));
}

void SetLocalRotX(Node& me, float x) {
    me.localRotation = WithAngle(me.localRotation, X, x);
}

void SetLocalRotY(Node& me, float y) {
    me.localRotation = WithAngle(me.localRotation, Y, y);
}

void SetLocalRotZ(Node& me, float z) {
    me.localRotation = WithAngle(me.localRotation, Z, z);
}

void SetLocalScale(Node& me, float allscale) {
    me.localScale = Vec3(allscale);
}

void SetLocalScale2D(Node& me, float x, float y) {
    me.localScale = {x, y, me.localScale.z};
}

void SetLocalScaleX(Node& me, float x) {
    me.localScale.x = x;
}

void SetLocalScaleY(Node& me, float y) {
    me.localScale.y = y;
}

}  // namespace morvelle::ExtensionsTransform
