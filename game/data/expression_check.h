#pragma once
// Refuses malformed expression texts before they are parsed, so the parser
// only ever meets texts it can build a complete tree for.
#include <string>

class ExpressionTokenizer;

// True when the tokens form one well-made expression; otherwise false with
// `message` naming the text, the word at fault and its character position.
bool check_expression(ExpressionTokenizer& tokenizer, const char* text, std::string& message);

// "Expression "<text>": " followed by `what`, the text cut when long.
std::string expression_message(const char* text, const std::string& what);
