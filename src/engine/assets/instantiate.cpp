#include "engine/assets/instantiate.h"

#include <unordered_map>

namespace engine {
namespace {

class TreeCopier {
public:
    std::unique_ptr<Node> Copy(const Node& original) {
        auto root = CopyNode(original);
        for (Component* copy : components_) RemapFields(copy->GetType().fields, static_cast<Object*>(copy));
        return root;
    }

private:
    std::unique_ptr<Node> CopyNode(const Node& original) {
        auto copy = original.CopyAlone();
        copies_[&original] = copy.get();
        for (const auto& component : original.Components()) CopyComponent(*component, *copy);
        for (const Node* child : original.Children()) copy->Adopt(CopyNode(*child));
        return copy;
    }

    void CopyComponent(const Component& original, Node& node) {
        const ComponentType& type = original.GetType();
        Component& copy = node.Add(type.create());
        for (const Field& field : type.fields) {
            field.type->assign(field.at(static_cast<Object*>(&copy)),
                               field.In(static_cast<const Object*>(&original)));
        }
        copies_[&original] = &copy;
        components_.push_back(&copy);
    }

    Object* Remapped(Object* target) const {
        const auto found = copies_.find(target);
        return found == copies_.end() ? target : found->second;
    }

    void RemapFields(const FieldTable& fields, void* owner) {
        for (const Field& field : fields) Remap(*field.type, field.at(owner));
    }

    void Remap(const ValueType& type, void* value) {
        if (type.target) {
            type.point(value, Remapped(type.target(value)));
        } else if (type.element) {
            for (size_t i = 0; i < type.size(value); ++i) Remap(*type.element, type.at(value, i));
        } else if (type.fields) {
            RemapFields(type.fields(), value);
        } else if (type.kind == ValueType::Kind::Event) {
            for (WiredAction& action : static_cast<EventBase*>(value)->wired) {
                action.target = Remapped(action.target);
                action.sender = Remapped(action.sender);
            }
        }
    }

    std::unordered_map<const Object*, Object*> copies_;
    std::vector<Component*> components_;
};

}  // namespace

std::unique_ptr<Node> CopyTree(const Node& original) {
    return TreeCopier().Copy(original);
}

}  // namespace engine
