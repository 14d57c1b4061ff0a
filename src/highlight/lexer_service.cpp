/*
 * Finds or builds the lexer for a language name. lexer_for looks in the by_name map first, then
 * asks language_modes and the repository, and falls back to the shared plain-text lexer when
 * either has nothing to offer.
 */
#include "highlight/lexer_service.h"

#include "highlight/language_modes.h"
#include "highlight/lexer.h"
#include "highlight/token_type_registry.h"

#include <KSyntaxHighlighting/Definition>
#include <KSyntaxHighlighting/Repository>

#include <map>

struct LexerService::Lexers
{
    // Members are destroyed in reverse order, so the lexers go before the registry they hold a
    // pointer to.
    KSyntaxHighlighting::Repository repository;
    TokenTypeRegistry types;
    std::map<QString, std::unique_ptr<Lexer>> by_name;

    const Lexer &plain_text()
    {
        const QString &text = language_modes::text_mode().name;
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
    const LanguageMode *mode = language_modes::find(name);
    // The fallback is not stored under `name`, so an unknown name adds no entry of its own.
    if (!mode || !mode->has_lexer())
        return _lexers->plain_text();
    const KSyntaxHighlighting::Definition definition = _lexers->repository.definitionForName(mode->definition);
    if (!definition.isValid())
        return _lexers->plain_text();
    auto lexer = std::make_unique<Lexer>(name, definition, _lexers->types);
    return *_lexers->by_name.emplace(name, std::move(lexer)).first->second;
}
