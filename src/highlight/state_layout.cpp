#include "highlight/state_layout.h"

#include <ksyntaxhighlighting_version.h>

#include <QHashFunctions>
#include <QPair>
#include <QSharedData>
#include <QStringList>
#include <QVector>

#include <cstring>

// The layout below is that of KSyntaxHighlighting 5.103 (Debian 12),
// checked against the library's code; the tests of the lexer's nesting
// limit fail if it is ever wrong. Any other version must be checked again
// before this builds.
static_assert(SyntaxHighlighting_VERSION == ((5 << 16) | (103 << 8) | 0),
              "state_layout reads the private layout of KSyntaxHighlighting 5.103: check it for this version");

namespace {

// The library's StateData: the reference count, the definition's id, then
// the context stack of (context, captures) pairs.
struct StateDataLayout : QSharedData {
    quint64 definition_id;
    QVector<QPair<const void *, QStringList>> context_stack;
};

// A State's only member is its shared data pointer (public header).
static_assert(sizeof(KSyntaxHighlighting::State) == sizeof(void *), "State is one pointer");

const StateDataLayout *data_of(const KSyntaxHighlighting::State &state)
{
    const void *data = nullptr;
    std::memcpy(&data, static_cast<const void *>(&state), sizeof data);
    return static_cast<const StateDataLayout *>(data);
}

}  // namespace

namespace state_layout {

int context_depth(const KSyntaxHighlighting::State &state)
{
    const StateDataLayout *data = data_of(state);
    return data ? int(data->context_stack.size()) : 0;
}

const void *shared_data(const KSyntaxHighlighting::State &state)
{
    return data_of(state);
}

size_t hash(const KSyntaxHighlighting::State &state)
{
    const StateDataLayout *data = data_of(state);
    if (!data)
        return 0;
    const auto &stack = data->context_stack;
    size_t seed = qHash(data->definition_id);
    seed = qHash(stack.size(), uint(seed));
    // Captures compare by content in the library's equality, so only their
    // count goes in here; the contexts are shared definitions, compared by
    // address.
    constexpr int kTopContexts = 8;
    for (int i = stack.size() - 1; i >= 0 && i >= stack.size() - kTopContexts; --i) {
        seed = qHash(stack[i].first, uint(seed));
        seed = qHash(stack[i].second.size(), uint(seed));
    }
    return seed;
}

}  // namespace state_layout
