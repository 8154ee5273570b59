// keeps a library with no sources of its own buildable
