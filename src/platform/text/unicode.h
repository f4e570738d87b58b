#pragma once
// Character classes the text code needs, answered from small range tables.

namespace zd::text {

// Belongs to a right-to-left script (Hebrew, Arabic, Syriac, Thaana, N'Ko...) or is a
// right-to-left mark, embedding, override or isolate. Every character of bidi class R or AL
// passes; a few neutral ones in those blocks do too, which only costs a bidi pass.
bool is_rtl_code_point(char32_t cp);

// Zero-width format characters that steer shaping or bidi (marks, embeddings, isolates, joiners,
// the ligature placeholder U+FEFF) and are never drawn.
bool is_invisible_format(char32_t cp);

}  // namespace zd::text
