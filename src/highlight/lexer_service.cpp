#include "highlight/lexer_service.h"

#include "highlight/lexer.h"
#include "highlight/token_type_registry.h"

#include <KSyntaxHighlighting/Definition>
#include <KSyntaxHighlighting/Repository>

#include <QLatin1String>

#include <algorithm>
#include <iterator>
#include <map>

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

struct LexerService::Lexers
{
    KSyntaxHighlighting::Repository repository;
    TokenTypeRegistry types;
    std::map<QString, std::unique_ptr<Lexer>> by_name;

    const Lexer &plain_text()
    {
        const QString text = QStringLiteral("text");
        auto &slot = by_name[text];
        if (!slot)
            slot = std::make_unique<Lexer>(text, types);
        return *slot;
    }
};

LexerService::LexerService()
    : _lexers(std::make_unique<Lexers>())
{
}

LexerService::~LexerService() = default;

const TokenTypeRegistry &LexerService::token_types() const
{
    return _lexers->types;
}

const Lexer &LexerService::lexer_for(const QString &name)
{
    const auto known = _lexers->by_name.find(name);
    if (known != _lexers->by_name.end())
        return *known->second;
    const Language *language = find_language(name);
    if (!language)
        return _lexers->plain_text();
    const KSyntaxHighlighting::Definition definition
        = _lexers->repository.definitionForName(QLatin1String(language->definition));
    if (!definition.isValid())
        return _lexers->plain_text();
    auto lexer = std::make_unique<Lexer>(name, definition, _lexers->types);
    return *_lexers->by_name.emplace(name, std::move(lexer)).first->second;
}
