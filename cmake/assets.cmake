# Baked content: filled in by the content baker rules.
