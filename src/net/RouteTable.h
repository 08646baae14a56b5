#pragma once
#include "net/Guard.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Net {

// What a handler's failure leaves behind: always a log line "<tag> <what>";
// Record also stores the tag in GameManager::LogDebug.
enum class OnFailure { Record, LogOnly };

// The words a link understands: each maps to its handler, the tag its
// failures are reported under and the failure policy. The dispatcher runs the
// handler inside that one guard, so handlers never guard themselves.
template <class Link> class RouteTable {
  public:
    // A handler of the link's own (&Link::HandleX) or of a feature (Via).
    using Handler = std::function<void(Link&, const std::string&)>;
    struct Route {
        Handler Fn;
        std::string Tag; // the handler's name with "()"
        OnFailure Policy = OnFailure::Record;
    };

    void Add(std::string word, Handler fn, std::string tag, OnFailure policy = OnFailure::Record) {
        mRoutes[std::move(word)] = Route{std::move(fn), std::move(tag), policy};
    }
    const Route* Find(std::string_view word) const {
        if (word.empty()) return nullptr;
        const auto it = mRoutes.find(word);
        return it == mRoutes.end() ? nullptr : &it->second;
    }
    // Runs the handler of the message's first field. False when the word has no route.
    bool Dispatch(Link& link, std::string_view word, const std::string& msg) const {
        const Route* route = Find(word);
        if (!route) return false;
        const auto run = [&] { route->Fn(link, msg); };
        if (route->Policy == OnFailure::Record)
            Guard(route->Tag.c_str(), run);
        else
            GuardLogOnly((route->Tag + " ").c_str(), run);
        return true;
    }
    size_t Size() const { return mRoutes.size(); }
    bool Empty() const { return mRoutes.empty(); }

  private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Route, Hash, std::equal_to<>> mRoutes;
};

// A handler that lives in a feature's class: the route makes the feature
// around the link (Feature{link}) for each message and runs fn on it.
template <class Feature, class Link>
std::function<void(Link&, const std::string&)> Via(void (Feature::*fn)(const std::string&)) {
    return [fn](Link& link, const std::string& msg) { (Feature{link}.*fn)(msg); };
}

} // namespace Net
