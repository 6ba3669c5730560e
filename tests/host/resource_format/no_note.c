/* A library with code and no resource note. */
int quorvel_test_answer(void) { return 42; }
