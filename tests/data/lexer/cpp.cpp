// Word counter.
#pragma once
#include <map>
#include <string>

namespace text {

/// Counts words in a line.
template <typename Map = std::map<std::string, int>>
class WordCounter final : public Base {
public:
    explicit WordCounter(const char *name) noexcept : name_(name) {}
    [[nodiscard]] auto count(std::string_view line) const -> int;
    static constexpr double ratio = 0.75f;

private:
    const char *name_ = nullptr;
    // The literal ends only at a parenthesis followed by a quote, so the inner quotes need no
    // backslashes.
    std::string banner_ = R"(raw "quoted" text)";
    char sep_ = '\t';
};

int main(int argc, char **argv)
{
    auto *c = new WordCounter<>("w");
    // Starts at 1 to pass over the program name; without further arguments nothing is printed and
    // main returns 1.
    for (int i = 1; i < argc; ++i) { std::cout << c->count(argv[i]) << '\n'; }
    return argc > 1 ? 0 : 1;
}

}  // namespace text
