#pragma once
// A call to the Main till that may take long there (a whole product file imported in one
// transaction): this thread waits that long for its answer before calling it lost.
#include <chrono>
#include <optional>

namespace duvarin {

class LongWait {
public:
    explicit LongWait(std::chrono::seconds patience);
    ~LongWait();
    LongWait(const LongWait&) = delete;
    LongWait& operator=(const LongWait&) = delete;

    // The wait in force on this thread, if any.
    static std::optional<std::chrono::seconds> current();

private:
    std::optional<std::chrono::seconds> previous_;
};

}  // namespace duvarin
