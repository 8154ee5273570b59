#pragma once
// The answer a validator is expected to give in the case tables: true,
// false, or an error raised.

enum Esperado { V, F, Erro };
