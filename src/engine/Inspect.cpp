/*
 * Builds JSON snapshots of the running game, either from reporters registered by name or by
 * walking a node subtree. The reporters sit in one process-wide list and are called afresh for
 * each snapshot, so whatever a reporter captures has to stay alive until its name is removed. The
 * subtree walk keeps nothing between calls.
 */
#include "engine/Inspect.h"
#include "engine/Widgets.h"

namespace Engine {

// The list is created on first use, so registering during static initialisation works in any file
// order.
std::vector<std::pair<std::string, std::function<nlohmann::json()>>>& Inspect::Providers() {
    static std::vector<std::pair<std::string, std::function<nlohmann::json()>>> sProviders;
    return sProviders;
}

// Removing first keeps names unique: a second registration replaces the earlier reporter and moves
// to the end.
void Inspect::AddState(const std::string& name, std::function<nlohmann::json()> fn) {
    RemoveState(name);
    Providers().emplace_back(name, std::move(fn));
}

void Inspect::RemoveState(const std::string& name) {
    std::erase_if(Providers(), [&](auto& p) { return p.first == name; });
}

nlohmann::json Inspect::State() {
    nlohmann::json j = nlohmann::json::object();
    // A reporter must not add or remove reporters while it runs, since that would change the list
    // being walked.
    for (auto& [name, fn] : Providers())
        if (fn) j[name] = fn();
    return j;
}

nlohmann::json Inspect::Dump(const Node& n) {
    nlohmann::json j;
    j["name"] = n.Name();
    j["active"] = n.ActiveInHierarchy();
    const Vec2 p = n.WorldPosition();
    j["position"] = {p.X, p.Y};
    // The drawn extent in design units: the node's size under every scale above it.
    const Vec2 scale = n.WorldTransform().ScaleXY();
    j["size"] = {n.Size().X * scale.X, n.Size().Y * scale.Y};
    if (!n.Tag().empty()) j["tag"] = n.Tag();
    // The casts below are unchecked, so a class must return a Kind that matches its real type.
    switch (n.Kind()) {
    case NodeKind::Label:
        j["text"] = static_cast<const Label&>(n).Text();
        break;
    case NodeKind::TextInput:
        j["text"] = static_cast<const TextInput&>(n).Text();
        break;
    case NodeKind::Switch:
        j["on"] = static_cast<const Switch&>(n).IsOn();
        break;
    case NodeKind::Picture:
    // A button is read through its Picture base, so both kinds report the same image fields.
    case NodeKind::Button: {
        // What the picture shows: a sprite of the art, or a picture of its own.
        const auto& picture = static_cast<const Picture&>(n);
        if (!picture.Sprite().empty()) j["sprite"] = picture.Sprite();
        if (const auto& texture = picture.Texture())
            j["texture"] = {{"width", texture->Width}, {"height", texture->Height}};
        break;
    }
    default:
        break;
    }
    j["kind"] = [&] {
        switch (n.Kind()) {
        case NodeKind::Plain:
            return "node";
        case NodeKind::Picture:
            return "picture";
        case NodeKind::Label:
            return "label";
        case NodeKind::Button:
            return "button";
        case NodeKind::Switch:
            return "switch";
        case NodeKind::TextInput:
            return "input";
        case NodeKind::ScrollView:
            return "scroll";
        }
        return "node";
    }();
    nlohmann::json kids = nlohmann::json::array();
    for (auto& c : n.Children())
        if (!c->IsDestroyed()) kids.push_back(Dump(*c));
    j["children"] = std::move(kids);
    return j;
}

} // namespace Engine
