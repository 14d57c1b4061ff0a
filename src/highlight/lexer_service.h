#pragma once

#include <QString>

#include <memory>

class Lexer;
class TokenTypeRegistry;

// The editor's lexers: one KSyntaxHighlighting repository, the lexers made
// from it (made on first request, then kept) and the token types they
// share. The library stays behind this header: the editor's chief header
// includes it.
class LexerService
{
public:
    LexerService();
    ~LexerService();
    LexerService(const LexerService &) = delete;
    LexerService &operator=(const LexerService &) = delete;

    // The lexer of a language mode: "python", "javascript", "html", "c",
    // "cpp" or "text". Any other name, or a language whose definition cannot
    // be loaded, gives the plain-text lexer "text". The reference stays valid
    // for the service's life.
    const Lexer &lexer_for(const QString &name);

    const TokenTypeRegistry &token_types() const;

private:
    struct Lexers;
    std::unique_ptr<Lexers> _lexers;
};
