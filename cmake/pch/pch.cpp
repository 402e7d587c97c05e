// Does nothing; an empty function, so this unit defines one symbol.
void tavroPch() {}
