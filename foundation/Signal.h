#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace foundation {

// A list of handlers run in the order they were connected. A handler may
// connect or disconnect handlers while the signal runs; a newly connected one
// runs from the next emission on.
template <typename... Args> class Signal {
public:
    using Handler = std::function<void(Args...)>;

    // Returns the id that disconnects the handler again.
    int Connect(Handler handler) {
        handlers_.emplace_back(nextId_, std::move(handler));
        return nextId_++;
    }
    void Disconnect(int id) {
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }

    void Emit(Args... args) const {
        const std::size_t count = handlers_.size();
        for (std::size_t i = 0; i < count && i < handlers_.size(); ++i) {
            const Handler handler = handlers_[i].second; // the list may change while it runs
            handler(args...);
        }
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 0;
};

} // namespace foundation
