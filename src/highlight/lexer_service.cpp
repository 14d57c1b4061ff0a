#include "highlight/lexer_service.h"

#include <KSyntaxHighlighting/Definition>

#include <QLatin1String>

#include <algorithm>
#include <iterator>

namespace {

struct Language {
    const char *mode;
    const char *definition;
};

// The language modes and the KSyntaxHighlighting definitions behind them.
// HTML's definition lexes <script> as JavaScript and <style> as CSS itself.
const Language languages[] = {
    {"python", "Python"},
    {"javascript", "JavaScript"},
    {"html", "HTML"},
    {"c", "C"},
    {"cpp", "C++"},
};

const Language *find_language(const QString &name)
{
    const auto found = std::find_if(std::begin(languages), std::end(languages),
                                    [&](const Language &language) { return name == QLatin1String(language.mode); });
    return found == std::end(languages) ? nullptr : found;
}

}  // namespace

LexerService::LexerService() = default;
LexerService::~LexerService() = default;

const Lexer &LexerService::lexer_for(const QString &name)
{
    const auto known = lexers_.find(name);
    if (known != lexers_.end())
        return *known->second;
    const Language *language = find_language(name);
    if (!language)
        return plain_text_lexer();
    const KSyntaxHighlighting::Definition definition
        = repository_.definitionForName(QLatin1String(language->definition));
    if (!definition.isValid())
        return plain_text_lexer();
    auto lexer = std::make_unique<Lexer>(name, definition, types_);
    return *lexers_.emplace(name, std::move(lexer)).first->second;
}

const Lexer &LexerService::plain_text_lexer()
{
    const QString text = QStringLiteral("text");
    auto &slot = lexers_[text];
    if (!slot)
        slot = std::make_unique<Lexer>(text, types_);
    return *slot;
}
