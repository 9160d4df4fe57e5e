/*
 * Turns a markup file into a tree of nodes with components, kept through the source's cache.
 * TreeBuilder works in two passes: MakeNode walks the elements, creating nodes and noting each
 * component beside its element, then Fill goes over those notes and writes the fields. References
 * and actions are looked up in the second pass, since they may name nodes or components that come
 * later in the file. At puts the tag or field in front of an error and reports it through the
 * element.
 */
#include "engine/assets/template.h"

#include "engine/assets/asset_source.h"
#include "engine/assets/placement.h"
#include "engine/assets/value_text.h"
#include "engine/core/rect_transform.h"
#include "engine/core/strings.h"

namespace engine {
namespace {

using Kind = ValueType::Kind;

/// The nearest node that bears the first name of the path and has the rest of it below, looking under `from`
/// and then under each of its ancestors. "." is `from` itself.
Node* Resolve(Node& from, std::string_view path) {
    if (path == ".") return &from;
    // For "panel/title" the first name is "panel" and the rest "/title"; without a slash the rest
    // is empty. When the nearest "panel" in a scope lacks the rest, the search moves up to the
    // parent.
    const size_t slash = std::min(path.find('/'), path.size());
    for (Node* scope = &from; scope; scope = scope->Parent()) {
        Node* first = scope->FindNearest(path.substr(0, slash));
        if (Node* found = first ? first->Find(path.substr(slash)) : nullptr) return found;
    }
    return nullptr;
}

/// Makes all nodes and components first and fills their fields afterwards, when every reference has its
/// target.
class TreeBuilder {
public:
    explicit TreeBuilder(AssetSource& source) : source_(source) {}

    std::unique_ptr<Node> Build(const Element& root) {
        auto tree = MakeNode(root, nullptr);
        // Components are filled in the order they were created, a parent's before its children's.
        // The notes point into `root`, which must outlive this call, and are not cleared, so a
        // builder serves one tree.
        for (const auto& [element, component] : components_) {
            Fill(*element, component->GetType().fields, static_cast<Object*>(component), *component);
        }
        return tree;
    }

private:
    static bool IsPlainNode(const Element& element) { return element.tag == "Node" || element.tag == "Rect"; }
    static bool IsNode(const Element& element) { return IsPlainNode(element) || element.Find("name"); }
    /// A tag in lower case names a field of the enclosing component, and spells a record.
    static bool IsRecord(const Element& element) { return element.tag[0] >= 'a' && element.tag[0] <= 'z'; }

    template <class Work>
    static void At(const Element& element, std::string_view subject, Work work) {
        try {
            work();
        } catch (const AssetError& error) {
            element.Fail(fmt::format("{}: {}", subject, error.what()));
        }
    }

    const ComponentType& TypeOf(const Element& element) const {
        const ComponentType* type = ComponentType::Find(element.tag);
        if (!type || !type->create) element.Fail("there is no component " + element.tag);
        if (!source_.Allows(*type)) element.Fail(element.tag + " is not allowed here");
        return *type;
    }

    std::unique_ptr<Node> MakeNode(const Element& element, const Node* parent) {
        // An element with a component's tag follows its parent: under a rectangle it becomes one
        // even if its type does not need it. A plain Node or Rect goes by its tag alone.
        const bool isRect = IsPlainNode(element) ? element.tag == "Rect"
                                                 : TypeOf(element).needsRect || (parent && parent->AsRect());
        std::unique_ptr<Node> node = isRect ? std::make_unique<RectTransform>() : std::make_unique<Node>();
        At(element, element.tag, [&] { ApplyNodeAttributes(*node, element, source_); });

        if (IsPlainNode(element)) {
            for (const auto& [name, value] : element.attributes) {
                if (!IsNodeAttribute(*node, name))
                    element.Fail(fmt::format("{} has no field {}", element.tag, name));
            }
        } else {
            AddComponent(element, *node);
        }
        for (const Element& child : element.children) {
            // Fill reads these later as fields. The test comes before IsNode, so a record with a
            // `name` attribute does not become a node.
            if (IsRecord(child) && !IsPlainNode(element)) continue;
            if (IsNode(child)) {
                // The child's whole subtree is built before it is adopted, so its own Parent()
                // cannot yet tell whether it lies in a rectangle; hence the parent is passed in.
                node->Adopt(MakeNode(child, node.get()));
            } else {
                AddBareComponent(child, *node);
            }
        }
        return node;
    }

    // A component without a name joins the enclosing node and makes none of its own, so only
    // record fields may stand below it.
    void AddBareComponent(const Element& element, Node& node) {
        for (const Element& child : element.children) {
            if (!IsRecord(child)) element.Fail(element.tag + " needs a name to have children");
        }
        AddComponent(element, node);
    }

    void AddComponent(const Element& element, Node& node) {
        const ComponentType& type = TypeOf(element);
        if (type.needsRect && !node.AsRect()) element.Fail(element.tag + " belongs on a UI rectangle");
        components_.emplace_back(&element, &node.Add(type.create()));
    }

    // Recurses through FillRecord: `owner` is then the record being written, while `component`
    // stays the one from whose node paths and actions are looked up.
    void Fill(const Element& element, const FieldTable& fields, void* owner, Component& component) {
        Node& node = component.node();
        const bool spellsNode = !IsRecord(element) && IsNode(element);
        for (const auto& [name, text] : element.attributes) {
            // On a named element `scale` goes to the node; on a bare component it is looked up as
            // a field.
            if (spellsNode && IsNodeAttribute(node, name)) continue;
            const Field* field = FindField(fields, name);
            if (!field) element.Fail(fmt::format("{} has no field {}", element.tag, name));
            // Named, since a lambda may not capture a structured binding before C++20's later compilers.
            const std::string& value = text;
            At(element, name, [&] { Read(value, *field->type, field->at(owner), component); });
        }
        for (const Element& child : element.children) {
            if (IsRecord(child)) FillRecord(child, fields, owner, component);
        }
        // A reference left out is tied to the nearest node that bears the field's name, if there
        // is one. Writing "none" or an empty text counts as given and prevents this.
        for (const Field& field : fields) {
            if (field.type->kind != Kind::Reference || element.Find(field.name)) continue;
            Node* namesake = node.FindNearest(field.name);
            if (namesake) At(element, field.name, [&] { Point(*field.type, field.at(owner), *namesake); });
        }
    }

    void FillRecord(const Element& element, const FieldTable& fields, void* owner, Component& component) {
        const Field* field = FindField(fields, element.tag);
        const ValueType* record = !field                 ? nullptr
                                  : field->type->element ? field->type->element
                                                         : field->type;
        if (!record || record->kind != Kind::Record) element.Fail("there is no record field " + element.tag);
        // For a list, each element of this tag appends one entry, filled before the next is
        // appended; for a single record, a repeated tag writes to the same value again.
        void* value = field->type->element ? field->type->append(field->at(owner)) : field->at(owner);
        Fill(element, record->fields(), value, component);
    }

    void Read(std::string_view text, const ValueType& type, void* value, Component& component) {
        if (type.kind == Kind::Reference) {
            if (text.empty() || text == "none") return;
            Node* target = Resolve(component.node(), text);
            if (!target) throw AssetError(fmt::format("there is no node {}", text));
            Point(type, value, *target);
        } else if (type.kind == Kind::List && type.element->kind == Kind::Reference) {
            // The entry is appended before its path is read, so "none" still takes up a place in
            // the list and the others keep their positions.
            for (const auto path : Split(text)) Read(path, *type.element, type.append(value), component);
        } else if (type.kind == Kind::Event) {
            for (const auto call : Split(text, ";"))
                static_cast<EventBase*>(value)->wired.push_back(Wire(Trim(call), component));
        } else {
            ParseValue(text, type, value, source_);
        }
    }

    static void Point(const ValueType& type, void* reference, Node& node) {
        Object* target = type.pick(node);
        if (!target) throw AssetError(fmt::format("the node {} is not of this field's type", node.name));
        type.point(reference, target);
    }

    /// "Action" or "Action argument", of the nearest component at or above the sender that has it.
    WiredAction Wire(std::string_view call, Component& sender) {
        // "Show main menu" gives the name "Show" and the argument "main menu"; with no space the
        // argument is empty.
        const size_t space = std::min(call.find(' '), call.size());
        const auto readArgument = [&](const ValueType& type, void* value) {
            ParseValue(Trim(call.substr(space)), type, value, source_);
        };
        for (Node* node = &sender.node(); node; node = node->Parent()) {
            for (const auto& component : node->Components()) {
                const Action* action = component->GetType().FindAction(call.substr(0, space));
                if (action) return {component.get(), action->bind(readArgument), &sender};
            }
        }
        throw AssetError(
            fmt::format("no component at or above this node has the action {}", call.substr(0, space)));
    }

    AssetSource& source_;
    std::vector<std::pair<const Element*, Component*>> components_;
};

}  // namespace

TemplatePtr Template::Load(AssetSource& source, std::string_view path) {
    return LoadFile(source, fmt::format("templates/{}.xml", path));
}

TemplatePtr Template::LoadFile(AssetSource& source, const std::string& file) {
    return source.Cached<Template>(file, [&] {
        const Element root = ReadMarkup(source, file);
        // Fill takes node attributes such as `position` for fields of the component unless the
        // element counts as a node, which one with a component's tag does only by its name.
        if (!root.Find("name")) root.Fail("the root of a template needs a name");
        return std::make_shared<Template>(TreeBuilder(source).Build(root));
    });
}

}  // namespace engine
