#pragma once

#include "engine/core/component.h"
#include "frame/prelude.h"

// Shorthands for nodes, all of which scripts can call. Angles are in degrees.
namespace morvelle::ExtensionsTransform {

/// Destroys at once the active nodes below `transform` that carry a `T`. A hidden row template survives.
template <std::derived_from<Component> T>
Node& Clear(Node& transform) {
    for (T* found : transform.GetAllInChildren<T>()) {
        if (&found->node() != &transform && !found->IsDestroyed()) found->node().DestroyNow();
    }
    return transform;
}
/// Destroys at once all active children.
Node& Clear(Node& transform);

/// Depth first, hidden nodes included. Null when there is none.
Node* FindChildRecursive(const Node& me, std::string_view name);

void SetLocalPos2D(Node& me, float x, float y);
void SetLocalPosX(Node& me, float x);
void SetLocalPosY(Node& me, float y);
void SetLocalPosZ(Node& me, float z);

void TranslateX(Node& me, float x);
void TranslateY(Node& me, float y);
void TranslateZ(Node& me, float z);

void SetAbsoluteRotX(Node& me, float x);
void SetAbsoluteRotY(Node& me, float y);
void SetAbsoluteRotZ(Node& me, float z);
void SetLocalRotX(Node& me, float x);
void SetLocalRotY(Node& me, float y);
void SetLocalRotZ(Node& me, float z);

void SetLocalScale(Node& me, float allscale);
void SetLocalScale2D(Node& me, float x, float y);
void SetLocalScaleX(Node& me, float x);
void SetLocalScaleY(Node& me, float y);

}  // namespace morvelle::ExtensionsTransform
