// nrbf-oracle: the run time's own formatter as a reference for the game's save codec.
//   write-samples DIR   writes the sample saves into DIR
//   dump FILE           prints FILE as JSON (exit 1 with a reason if the formatter refuses it)
using System;

static class Program {
    static int Main(string[] args) {
        if (args.Length == 2 && args[0] == "write-samples") {
            Samples.WriteAll(args[1]);
            return 0;
        }
        if (args.Length == 2 && args[0] == "dump") return Dump.Run(args[1]);
        Console.Error.WriteLine("usage: nrbf-oracle write-samples DIR | dump FILE");
        return 2;
    }
}
