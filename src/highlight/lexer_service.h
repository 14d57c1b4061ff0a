#pragma once

#include "highlight/lexer.h"
#include "highlight/token_type_registry.h"

#include <KSyntaxHighlighting/Repository>

#include <QString>

#include <map>
#include <memory>

// The editor's lexers: one KSyntaxHighlighting repository, the lexers made
// from it (made on first request, then kept) and the token types they
// share.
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

    const TokenTypeRegistry &token_types() const { return types_; }

private:
    const Lexer &plain_text_lexer();

    KSyntaxHighlighting::Repository repository_;
    TokenTypeRegistry types_;
    std::map<QString, std::unique_ptr<Lexer>> lexers_;
};
