// Keeps the library non-empty while subsystems are added.
